#pragma once
// Evolve turret looks: a turret raised on a steel pedestal behind a column of bright army crates,
// each crate with its health in a large dark number on the face toward the runner; the crate
// shatters into eight pre-cut blocks, and throws small red-domed mines.
#include "engine/scene/Template.h"
#include "game/elements/EvolveTurret.h"
#include "game/elements/EvolveTurretArmyCrate.h"
#include "game/elements/EvolveTurretArmyCrateFrags.h"

namespace content {

struct EvolveTurretLook {
  int crateCount = 3;
  float minScale = 0.8f;
  float maxScale = 1.2f;
  float extraShootRange = 0.f;
  int mineCount = 3;
};

engine::Template<game::EvolveTurretArmyCrateFrags> ArmyCrateFragsTemplate();
engine::Template<game::EvolveTurretArmyCrate> ArmyCrateTemplate();
engine::ObjectTemplate MineTemplate();
engine::Template<game::EvolveTurret> EvolveTurretTemplate(const EvolveTurretLook& look);

}  // namespace content
