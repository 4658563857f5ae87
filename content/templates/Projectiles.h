#pragma once
// The projectile: a glowing bullet with a trail while it flies at the player, a cyan streak once it
// is sent back (when it is not shown as digits). Trigger sphere on the "Projectile" layer, generous
// enough for the catcher to find it at phone size.
#include "engine/scene/Template.h"
#include "game/player/Projectile.h"

namespace content {

inline constexpr float kProjectileColliderRadius = 0.25f;

engine::Template<game::Projectile> ProjectileTemplate();

}  // namespace content
