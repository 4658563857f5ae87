#pragma once
// MathGatePassage: what the main player sees of a math gate it runs through. It sits next to the
// MathGate (on the object with the gate's trigger) and answers the sub gate under a position and
// consumes it, so that passing a gate changes the weapon's stat of the gate's type.
#include "engine/scene/Component.h"
#include "game/player/seams/PlayerContactSeams.h"

namespace game {

class MathGate;

class MathGatePassage final : public engine::Component, public IPassableMathGate {
 public:
  // The gate this passage opens onto; found on the same object when left null.
  MathGate* mathGate = nullptr;

  Sub GetMathGateSubForPosition(const engine::vec3& position) override;
  // Consumes the sub gate a Sub of this gate names; a stale or foreign Sub, or a gate already
  // consumed, changes nothing.
  void ConsumeMathGateSub(const Sub& sub) override;

 private:
  MathGate* Gate();
};

}  // namespace game
