#pragma once
// Shots: the projectile look of the level's attackers: a glowing ball with its trigger collider and a
// short trail, on the projectile layer.
#include "engine/core/MathUtil.h"
#include "engine/scene/Template.h"
#include "game/player/Projectile.h"

namespace content {

engine::Template<game::Projectile> AttackerShotTemplate(const engine::vec4& color);

}  // namespace content
