/*
 * Assembles by hand the object tree and the references between components that a turret needs, and
 * returns plain pointers into it. The scene owns the objects, so a BuiltTurret can be copied but
 * must not be used after its scene or turret is gone. Nothing is initialised here: the caller runs
 * Initialize, directly or through a manager, and then sets a visual level. The gate types work
 * through one global resolver, so two FakeGateTypes must not be alive at once: the first to go
 * would clear it for both.
 */
#pragma once
// Builders for the turret tests: a turret with two looks (a head one unit up, its muzzle half a unit
// ahead) on a road-turret mount, and stand-in math gate types for the stat fan-out.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/RoadTurret.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisual.h"
#include "game/elements/TurretVisualController.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace turret_testing {

struct BuiltTurret {
  game::RoadTurret* mount = nullptr;
  game::Turret* turret = nullptr;
  game::TurretVisualController* controller = nullptr;
  // Filled in the same order as the controller's turretVisuals, so an index here is also a visual
  // level.
  std::vector<game::TurretVisual*> looks;
  game::ProjectileThrower* thrower() const { return turret->projectileThrower; }
  // The index is not checked: it must be below the lookCount given to MakeTurret.
  engine::Transform& head(std::size_t look) const { return *looks[look]->followingHeadTransform; }
};

inline BuiltTurret MakeTurret(engine::Scene& scene, engine::SceneObject* parent = nullptr, int lookCount = 2) {
  BuiltTurret b;
  // Stays open until the function returns, so the whole tree is created and wired before the build
  // scope ends.
  engine::Scene::BuildScope scope(scene);
  auto* root = scene.CreateObject("turret", parent);
  b.mount = root->AddComponent<game::RoadTurret>();
  b.turret = root->AddComponent<game::Turret>();
  b.mount->turret = b.turret;
  b.turret->projectileThrower = root->AddComponent<game::ProjectileThrower>();
  b.turret->projectileThrower->projectileTemplate = weapon_testing::ProjectileTemplate();
  b.controller = root->AddComponent<game::TurretVisualController>();
  b.turret->turretVisualController = b.controller;
  for (int i = 0; i < lookCount; ++i) {
    auto* lookObject = scene.CreateObject("look", root);
    auto* look = lookObject->AddComponent<game::TurretVisual>();
    auto* head = scene.CreateObject("head", lookObject);
    head->transform().SetLocalPosition(engine::vec3(0.f, 1.f, 0.f));
    look->followingHeadTransform = &head->transform();
    look->muzzlePoint = engine::vec3(0.f, 0.f, 0.5f);
    auto* base = scene.CreateObject("base", lookObject);
    look->groundedMeshRenderer = base->AddComponent<engine::MeshRenderer>();
    b.controller->turretVisuals.push_back(look);
    b.looks.push_back(look);
  }
  return b;
}

// Distinct addresses standing for the four math gate types; only compared, never read.
struct FakeGateTypes {
  char power = 0, rate = 0, range = 0, generic = 0;
  const game::MathGateTypeBase* Power() const { return As(power); }
  const game::MathGateTypeBase* Rate() const { return As(rate); }
  const game::MathGateTypeBase* Range() const { return As(range); }
  const game::MathGateTypeBase* Generic() const { return As(generic); }

  // The resolver captures this object's address, which is why copying is deleted and the
  // destructor takes the resolver out again.
  FakeGateTypes() {
    game::SetGateStatResolver([this](const game::MathGateTypeBase* t) {
      if (t == Power()) return game::GateStat::Power;
      if (t == Rate()) return game::GateStat::Rate;
      if (t == Range()) return game::GateStat::Range;
      // Generic() and null both end up here, as types that name no stat.
      return game::GateStat::None;
    });
  }
  ~FakeGateTypes() { game::SetGateStatResolver(nullptr); }
  FakeGateTypes(const FakeGateTypes&) = delete;
  FakeGateTypes& operator=(const FakeGateTypes&) = delete;

 private:
  static const game::MathGateTypeBase* As(const char& c) { return reinterpret_cast<const game::MathGateTypeBase*>(&c); }
};

}  // namespace turret_testing
