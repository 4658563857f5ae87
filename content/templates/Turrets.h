#pragma once
// Turret looks: a gun on a dark plinth with three heads, one per visual level (a single barrel, a
// twin, and a gold triple), each with a ring at its foot that takes its owner's colour. The turret
// template serves every owner (road turrets, gates, sword gates, blocks); the road turret stands it
// on its own on the road.
#include "engine/scene/Template.h"
#include "game/elements/RoadTurret.h"
#include "game/elements/Turret.h"

namespace content {

inline constexpr int kTurretLookCount = 3;

engine::Template<game::Turret> TurretTemplate();
engine::Template<game::RoadTurret> RoadTurretTemplate();

}  // namespace content
