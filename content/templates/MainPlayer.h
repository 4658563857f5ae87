#pragma once
// The main player's template: a 1.8 m capsule that runs the road on a character controller, both
// looks (hand and humanoid; the game shows one), the deflect count and damage texts over its head,
// the slash particles, its own thrower for skill shots and a generous catch sphere ahead of it.
//
// The catch sphere (kCatchRadius around kCatchCenter, in the player's space) reaches well in front
// and to both sides, so that a shot aimed anywhere near the character is caught: on a phone the
// player should feel they deflected it, never that it slipped past.
#include "engine/core/MathUtil.h"
#include "engine/scene/Template.h"
#include "game/player/MainPlayerController.h"

namespace content {

inline constexpr float kCatchRadius = 2.2f;
inline const engine::vec3 kCatchCenter{0.f, 1.f, 1.1f};

engine::Template<game::MainPlayerController> MainPlayerTemplate();

}  // namespace content
