#pragma once
// SwordGateManager: the level's sword gates (the direct children of its object carrying a
// SwordGate), one of the level's attacker containers.
//
// - OnInitialize: takes the gameplay controller's gun data (SwordGateGameplay), gathers the gates,
//   hears each gate's events, then initialises it with the main gun's highest level index and
//   fills its boxes' texts.
// - SwordGates holds the gates that can still level up: a gate that reaches its last level leaves
//   it and gets no more distance updates, stats or visual levels. A consumed gate stays.
// - Distance updates let each listed gate's turret test its zone; stats and the visual level fan
//   out to each listed gate's turret (the visual level first: it makes the thrower anew).
// - A hit leaves a bullet mark on the gate's front plane (normal the gate's own back), sized at
//   random in bulletDecalMinMaxScale; passing a gate stops and clears its marks, which then destroy
//   themselves.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/elements/BulletDecals.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class GunDataCollectionManager;
class SwordGate;
class Turret;

class SwordGateManager final : public RunnerLevelManagerBase, public IAttackerContainerManager {
 public:
  std::vector<SwordGate*> SwordGates;
  engine::Template<engine::ParticleSystem> bulletDecalParticleTemplate;
  engine::vec2 bulletDecalMinMaxScale{0.8f, 1.2f};

  void OnInitialize() override;
  void OnActiveStateChanged(bool isActive) override;
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;

  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersBaseStats(float power, float rate, float range) override;
  void SetAttackersUpgradeStats(float power, float rate, float range) override;
  void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) override;
  void SetAttackersVisualLevel(int level) override;

  // The marks recorded on a gate that still exist.
  std::size_t BulletDecalCount(const SwordGate& gate) const;

  void OnDestroyed() override;

 private:
  void GatherGates();
  template <typename F>
  void ForEachTurret(F f);
  void OnNoMoreTargetProgressLeft(SwordGate& gate);
  engine::ui::SpriteId OnSwordVisualIconForLevelRequested(int readableLevel);
  void OnProgressIncreased(SwordGate& gate, const engine::vec3& gatePosition, const engine::vec3& hitPoint);
  void OnConsumed(SwordGate& gate);

  BulletDecalPool _swordGateBulletDecals;  // each mark with the gate it was left on
  GunDataCollectionManager* _gunDataCollectionManager = nullptr;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
