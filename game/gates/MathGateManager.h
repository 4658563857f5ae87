#pragma once
// MathGateManager: the level's math gates (the direct children of its object that carry a MathGate).
// It initialises them, leaves a bullet mark where a shot hits a gate (cleared when the gate is
// passed), locks the turrets standing on gates onto the player, hands those turrets the weapon stats
// and visual level, and refreshes the gates' limits when the limit index rises.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "game/elements/BulletDecals.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class MathGate;
class MathGateSub;

class MathGateManager final : public RunnerLevelManagerBase, public IAttackerContainerManager {
 public:
  std::vector<MathGate*> MathGates;
  engine::Template<engine::ParticleSystem> bulletDecalParticleTemplate;
  engine::vec2 bulletDecalMinMaxScale{0.8f, 1.2f};

  void OnInitialize() override;
  void OnActiveStateChanged(bool isActive) override;
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;

  void SetAttackersBaseStats(float powerBaseFactor, float rateBaseFactor, float rangeBaseFactor) override;
  void SetAttackersUpgradeStats(float powerUpgradeFactor, float rateUpgradeFactor, float rangeUpgradeFactor) override;
  void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) override;
  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersVisualLevel(int level) override;

  void UpdateMathGateLimits();
  // The marks recorded on a gate that still exist.
  std::size_t BulletDecalCount(const MathGate& gate) const;

  void OnDestroyed() override;

 private:
  void GatherGates();
  template <typename F>
  void ForEachTurretSub(F f);
  void OnGateValueIncreased(MathGate& gate, const engine::vec3& gatePosition, const engine::vec3& hitPoint);
  void OnGateConsumed(MathGate& gate);

  BulletDecalPool _mathGateBulletDecals;  // each mark with the gate it was left on
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
