/*
 * Joins two inputs into one on/off switch per turret: whether the level is active, and where the
 * runner stands. The manager collects its turrets and initializes them, then passes level state to
 * SetFiring and runner positions to RunnerMoved; both store flags and end in Apply, which alone
 * switches the thrower. The builder wires thrower, barrel and settings, which Initialize needs in
 * place.
 */
#include "content/templates/ThrowerTurret.h"

#include <glm/geometric.hpp>

#include "content/templates/Projectiles.h"
#include "content/templates/TemplateShapes.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

namespace {

using engine::vec3;

// A stat pinned to `value`: the flat amount on top of the stat's value at zero percent.
void PinStat(game::GameplayElementStat& stat, float value) {
  // With a MinValue of 2 and a wanted value of 5, the amount set is 3.
  stat.SetForceFinalValueModificationValue(value - stat.MinValue());
  stat.ResetModifiers(true);
}

}  // namespace

// Speed, damage, rate and range are read once here. Later changes to settings do not reach the
// thrower, though RunnerMoved reads the range afresh for its reach test.
void ThrowerTurret::Initialize() {
  if (!projectileThrower || !barrel) return;
  projectileThrower->Initialize(*barrel, settings.speed);
  game::ProjectileThrowerStats& stats = projectileThrower->Stats();
  PinStat(stats.Power, settings.damage);
  PinStat(stats.Rate, settings.rate);
  PinStat(stats.Range, settings.range);
}

void ThrowerTurret::SetFiring(bool firing) {
  _levelActive = firing;
  Apply();
}

// Until the first runner position arrives, reach is ignored and an active level is enough to fire.
void ThrowerTurret::Apply() {
  if (projectileThrower)
    projectileThrower->SetActiveState(_levelActive && !_passed && (!_runnerKnown || _inReach));
}

// Heights are dropped, so only distance along the ground counts. A turret facing (0, 0, -1) with
// the runner offset by (3, 2, -4) gets ahead = 4 and a distance of 5.
void ThrowerTurret::RunnerMoved(const engine::vec3& runnerPosition) {
  // Nothing sets _passed back to false, so once the runner is behind, later positions are ignored
  // and a new SetFiring(true) does not restart the turret.
  if (_passed || !barrel) return;
  vec3 toRunner = runnerPosition - transform().Position();
  toRunner.y = 0.f;
  vec3 facing = transform().Forward();
  facing.y = 0.f;
  const float ahead = glm::dot(toRunner, facing);
  _runnerKnown = true;
  // Only the sign of the dot product matters, so the flattened facing needs no normalizing.
  _passed = ahead < 0.f;
  _inReach = !_passed && glm::length(toRunner) <= settings.range;
  Apply();
}

void ThrowerTurretManager::OnInitialize() {
  // The list is taken once: a turret added below this object later gets no calls from the manager
  // until this runs again.
  _turrets = sceneObject().GetComponentsInChildren<ThrowerTurret>(true);
  for (ThrowerTurret* turret : _turrets) turret->Initialize();
}

void ThrowerTurretManager::OnActiveStateChanged(bool isActive) {
  for (ThrowerTurret* turret : _turrets) turret->SetFiring(isActive);
}

void ThrowerTurretManager::OnLevelRefresh(game::RunnerLevel*) {
  for (auto* placement : sceneObject().GetComponentsInChildren<game::RunnerLevelObjectTransform>(true))
    placement->UpdateTransform();
}

void ThrowerTurretManager::MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float) {
  for (ThrowerTurret* turret : _turrets) turret->RunnerMoved(mainPlayerWorldPosition);
}

game::RunnerLevelManagerBase* BuildThrowerTurretManager(engine::Scene& scene, engine::SceneObject* levelRoot) {
  return scene.CreateObject("Throwers", levelRoot)->AddComponent<ThrowerTurretManager>();
}

engine::SceneObject* BuildThrowerTurret(engine::Scene& scene, engine::SceneObject* parent,
                                        const ThrowerTurretSettings& settings) {
  auto* root = scene.CreateObject("ThrowerTurret", parent);
  const engine::vec4 body{0.85f, 0.2f, 0.22f, 1.f}, dark{0.22f, 0.22f, 0.28f, 1.f};
  AddPart(scene, root, engine::Shape::Cylinder, {0.f, 0.35f, 0.f}, {0.7f, 0.35f, 0.7f}, dark);
  AddPart(scene, root, engine::Shape::Sphere, {0.f, 0.95f, 0.f}, vec3(0.75f), body);
  auto* barrel = scene.CreateObject("Barrel", root);
  barrel->transform().SetLocalPosition({0.f, 1.f, 0.f});
  // Only the barrel turns. RunnerMoved measures against the root's forward, so `turn` does not
  // shift the line at which the runner counts as past.
  barrel->transform().SetLocalEulerAngles({0.f, settings.turn, 0.f});
  auto* tube = AddPart(scene, barrel, engine::Shape::Cylinder, {0.f, 0.f, 0.45f}, {0.22f, 0.3f, 0.22f}, dark);
  // A quarter turn about x lays the cylinder's y axis along the barrel's z, the direction in which
  // it is offset.
  tube->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});

  auto* thrower = root->AddComponent<game::ProjectileThrower>();
  thrower->projectileTemplate = ProjectileTemplate();
  thrower->firePoint = {0.f, 0.f, 0.9f};
  thrower->deflectMode = game::Projectile::DeflectMode::Mirror;
  thrower->defaultCapacity = 8;
  thrower->maxCapacity = 64;
  auto* turret = root->AddComponent<ThrowerTurret>();
  turret->projectileThrower = thrower;
  turret->barrel = &barrel->transform();
  turret->settings = settings;
  return root;
}

}  // namespace content
