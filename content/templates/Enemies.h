#pragma once
// Enemy looks: a red-vested soldier with a big white health number over his head, a humanoid body
// whose hands hold his dark rifle by its two grips (IK), who side-steps as he strafes and falls on his
// back when killed; and the green money roll he drops, with
// its gold blast when picked up.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "game/elements/Enemy.h"
#include "game/elements/MoneyRollCollectable.h"

namespace content {

engine::Template<game::Enemy> EnemyTemplate();
engine::Template<game::MoneyRollCollectable> MoneyRollTemplate();
engine::Template<engine::ParticleSystem> MoneyBlastTemplate();

}  // namespace content
