#pragma once
// Enemy looks: a red-vested soldier with a dark rifle and a big white health number over its head,
// who leans as he strafes and falls backwards when killed; and the green money roll he drops, with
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
