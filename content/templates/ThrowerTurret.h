#pragma once
// A plain test turret for levels and tests: a squat post with a barrel that fires projectiles at a
// fixed rate, range, speed and damage toward the runner (along the way it faces, its barrel turned
// by `turn` degrees about up, positive to the turret's own right). It has no health and ignores the
// weapon stats of the level. It fires while its level is active; once it hears where the runner is,
// only while the runner is ahead of it within range, and never again after the runner went past.
// Levels place it with the "throwers" manager's "thrower" element.
#include "engine/scene/Scene.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace content {

struct ThrowerTurretSettings {
  float rate = 1.5f;    // projectiles per second
  float range = 40.f;   // metres
  float speed = 14.f;   // metres per second
  float damage = 1.f;
  float turn = 0.f;     // degrees
};

class ThrowerTurret final : public engine::Component {
 public:
  game::ProjectileThrower* projectileThrower = nullptr;
  engine::Transform* barrel = nullptr;
  ThrowerTurretSettings settings;

  void Initialize();
  void SetFiring(bool firing);
  void RunnerMoved(const engine::vec3& runnerPosition);
  bool IsFiring() const { return projectileThrower && projectileThrower->IsActive(); }

 private:
  void Apply();

  bool _levelActive = false;
  bool _runnerKnown = false;
  bool _inReach = false;
  bool _passed = false;
};

class ThrowerTurretManager final : public game::RunnerLevelManagerBase, public game::IAttackerContainerManager {
 public:
  const std::vector<ThrowerTurret*>& Turrets() const { return _turrets; }

  void OnInitialize() override;
  void OnActiveStateChanged(bool isActive) override;
  void OnLevelRefresh(game::RunnerLevel* runnerLevel) override;

  // The weapon stats of the level do not apply to a test turret.
  void SetAttackersBaseStats(float, float, float) override {}
  void SetAttackersUpgradeStats(float, float, float) override {}
  void SetAttackersGateStats(const game::MathGateTypeBase*, float) override {}
  void SetAttackersVisualLevel(int) override {}
  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;

 private:
  std::vector<ThrowerTurret*> _turrets;
};

game::RunnerLevelManagerBase* BuildThrowerTurretManager(engine::Scene& scene, engine::SceneObject* levelRoot);
engine::SceneObject* BuildThrowerTurret(engine::Scene& scene, engine::SceneObject* parent,
                                        const ThrowerTurretSettings& settings);

}  // namespace content
