#pragma once
// BotSight: what a player sees of the road ahead, gathered fresh each frame for the bot.
//
// The rule is the player's: only what is on screen. The road's shape, the runner's place on it,
// and for every solid or trigger collider of the watched layers its place and size on the road and
// the texts written on it (a gate's "+6", a block's health). Nothing of what stands behind those
// (stats, hit points the game keeps, what a hidden gate holds) is read. A new kind of element joins
// by its layer: the policy decides what its layer means.
//
// Road coordinates: distance in metres along all of the level's roads, offset -1 (left edge) to +1
// (right edge). Sizes along the road in metres, across it in offset units.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {
class MainPlayerController;
class RoadManager;
}  // namespace game

namespace content::bot {

struct SeenLabel {
  std::string text;
  float distance = 0.f;
  float offset = 0.f;
};

struct SeenThing {
  int layer = 0;
  bool pickup = false;  // money lying on the road, to run through
  float distance = 0.f;  // of its bounds' centre
  float offset = 0.f;
  float halfWidth = 0.f;   // across the road, offset units
  float halfLength = 0.f;  // along the road, metres
  float worldX = 0.f;      // its bounds' centre and half size on the world's x axis, across which
  float worldHalfX = 0.f;  // a deflected shot, flying along world +z, has to meet it
  std::vector<SeenLabel> labels;  // the texts on it, each where it stands
};

struct RoadSight {
  bool runnerSeen = false;
  float runnerDistance = 0.f;
  float runnerOffset = 0.f;
  float roadWidth = 0.f;  // metres, where the runner is
  float runnerX = 0.f;    // the runner's world x
  float xPerOffset = 0.f;  // how far the runner's world x moves for one offset unit, here
  std::vector<SeenThing> things;  // in no particular order

  // Where on the world's x axis the runner's deflected shots fly from at `offset`.
  float ShotX(float offset) const { return runnerX + (offset - runnerOffset) * xPerOffset; }

  // The first whole number in `text` with the sign or operation before it kept apart; false when
  // the text holds no number.
  static bool ReadNumber(const std::string& text, float& number);
};

// Where a thing stands on the road, as RoadWatch worked it out.
struct RoadPlace {
  float distance = 0.f;
  float offset = 0.f;
  engine::vec3 at{0.f};
  engine::vec3 right{1.f, 0.f, 0.f};
  engine::vec3 forward{0.f, 0.f, 1.f};
  float halfRoad = 1.f;

  // A point close by (a text on the thing placed here), without projecting it onto the road again.
  SeenLabel Near(const engine::vec3& point, std::string text) const;
};

class RoadWatch {
 public:
  // Looks `ahead` metres down the road (and a little behind) for colliders of the layers in
  // `layerMask`, and for money lying on the road, which a player knows by its look. Leaves `sight` with runnerSeen false when no level or runner is on screen.
  void Look(engine::Scene& scene, std::uint32_t layerMask, float ahead, RoadSight& sight);

 private:
  engine::Ref<game::RoadManager> road_;  // the level's road and runner, as long as they stand
  engine::Ref<game::MainPlayerController> runner_;
  // Most things stand still: each keeps its place on the road until it moves (or the level goes).
  std::unordered_map<const void*, RoadPlace> places_;
  const game::RoadManager* placesOn_ = nullptr;
};

}  // namespace content::bot
