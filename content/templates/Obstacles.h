#pragma once
// The obstacle and speed band looks. Every obstacle has one trigger box on the "Obstacle" layer; a
// collider on a moving or spinning part hands its contacts to the obstacle through a
// PhysicEventsListener.
// - Static looks: "barrier" (a red and white board on two posts, 2 m wide) and "spinner" (a post
//   whose arm, 3 m long, sweeps round at knee height; the arm is what knocks back).
// - The dynamic obstacle: an orange block 1.2 m on a side that patrols sideways.
// - The speed band: a flat strip of arrows, green and yellow forward, red and dark backward, its
//   trigger as large as the strip and 1 m high.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "game/elements/ObstacleDynamic.h"
#include "game/elements/ObstacleRotator.h"
#include "game/elements/ObstacleSpeedBand.h"
#include "game/elements/ObstacleStatic.h"

namespace content {

const std::vector<std::string>& StaticObstacleLooks();

// A static obstacle of `look` (one of StaticObstacleLooks, else the first), whose look (the spinner:
// its arm) turns at `spinSpeed` degrees a second about `axis` (0: still).
engine::Template<game::ObstacleStatic> StaticObstacleTemplate(const std::string& look, float spinSpeed,
                                                              game::ObstacleRotator::Axis axis);

struct DynamicObstacleSettings {
  float startX = -1.5f;  // the patrol's ends, metres to the side of the element's place
  float endX = 1.5f;
  float moveSpeed = 2.f;
  engine::Ease ease = engine::Ease::InOutSine;
  float spinSpeed = 0.f;  // degrees a second about up
};
inline constexpr float kDynamicObstacleSize = 1.2f;
engine::Template<game::ObstacleDynamic> DynamicObstacleTemplate(const DynamicObstacleSettings& settings);

engine::Template<game::ObstacleSpeedBand> SpeedBandTemplate(game::ObstacleSpeedBand::Direction direction, float length,
                                                           float width);

}  // namespace content
