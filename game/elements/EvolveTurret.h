#pragma once
// EvolveTurret: a turret standing behind a column of army crates (front first). Only the front crate
// takes hits; each broken crate pays its evolve value through OnEvolveTurretArmyCreateDestroyed (and
// the mount's OnArmyCrateDestroyed, which the turret manager relays), throws its mines and makes the
// next crate hittable. The turret keeps shooting while the runner is in its zone, crates or not.
//
// - Initialize(): the turret is initialised and switched on; every time its thrower is set up anew
//   its Range stat gets extraShootRange on top. Crate i gets health and evolve value from entry i of
//   EvolveTurretArmyCratesHealths / EvolveTurretArmyCratesEvolveValues (continuous data).
// - Revalidate(): crate k of n gets the uniform scale minScale + (maxScale - minScale) * k / (n - 1),
//   then the mount is placed on the road again.
#include <vector>

#include "engine/core/Event.h"
#include "game/elements/MineScatter.h"
#include "game/elements/TurretMount.h"

namespace game {

class EvolveTurretArmyCrate;
class RunnerLevelObjectTransform;

class EvolveTurret final : public TurretMount {
 public:
  float extraShootRange = 0.f;
  std::vector<engine::ObjectTemplate> scatterObjects;
  int scatterCountOnEvolveTrigger = 3;
  std::vector<EvolveTurretArmyCrate*> evolveTurretArmyCrates;
  float maxScale = 1.f;
  float minScale = 1.f;
  engine::vec2 scatterSequenceAppendIntervalMinMax{0.05f, 0.15f};
  engine::vec2 scatterJumpPowerMinMax{1.f, 2.f};
  engine::vec2 scatterJumpDurationMinMax{0.35f, 0.55f};
  int scatterJumpCount = 1;
  engine::vec2 scatterRadiusMinMax{1.f, 2.5f};

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  int DestructedCrateCount() const { return _destructedEvolveTurretArmyCrateCount; }
  game::RunnerLevelObjectTransform* RunnerLevelObjectTransform();

  void Initialize() override;
  void SetActiveState(bool isActive) override;
  void Revalidate() override;
  void EnableLockToTarget(const engine::vec3& targetPosition);
  void DisableLockToTarget();

  engine::Event<float> OnEvolveTurretArmyCreateDestroyed;
  engine::Event<engine::Transform&> OnEvolveTurretMineTransformObjectScattered;

  void OnDestroyed() override;

 private:
  void Crate_OnDestructed(EvolveTurretArmyCrate& crate);

  bool _isInitialized = false;
  bool _isActive = false;
  int _destructedEvolveTurretArmyCrateCount = 0;
  game::RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
  engine::Subscription _throwerSubscription;
  engine::SubscriptionBag _crateSubscriptions;
};

}  // namespace game
