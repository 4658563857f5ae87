/*
 * Translates between the player's view of a gate and the MathGate itself. A lookup copies the sub
 * gate's state into a Sub, and consuming turns the stored index back into a sub gate, so no
 * pointer passes to the player.
 */
#include "game/gates/MathGatePassage.h"

#include <cstddef>

#include "engine/scene/SceneObject.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateSub.h"

namespace game {

MathGate* MathGatePassage::Gate() {
  if (!mathGate) mathGate = GetComponent<MathGate>();
  return mathGate;
}

IPassableMathGate::Sub MathGatePassage::GetMathGateSubForPosition(const engine::vec3& position) {
  Sub sub;
  MathGate* gate = Gate();
  // A consumed gate answers with a default Sub, as does a missing one.
  if (!gate || gate->IsConsumed()) return sub;
  MathGateSub* found = gate->GetMathGateSubForPosition(position);
  if (!found) return sub;
  for (std::size_t i = 0; i < gate->MathGateSubs.size(); ++i)
    if (gate->MathGateSubs[i] == found) sub.index = static_cast<int>(i);
  sub.isHidden = found->IsHidden;
  sub.gateType = found->MathGateType();
  sub.operationNumber = found->OperationNumber;
  sub.isSubtraction = found->Operation == MathGateSub::MathOperation::Substract;
  return sub;
}

void MathGatePassage::ConsumeMathGateSub(const Sub& sub) {
  MathGate* gate = Gate();
  if (!gate || gate->IsConsumed() || sub.index < 0) return;
  const auto index = static_cast<std::size_t>(sub.index);
  // The list may have changed since the lookup, so the index is checked again.
  if (index >= gate->MathGateSubs.size() || !gate->MathGateSubs[index]) return;
  gate->ConsumeMathGateSub(*gate->MathGateSubs[index]);
}

}  // namespace game
