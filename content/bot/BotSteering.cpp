#include "content/bot/BotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/config/TagsAndLayers.h"

namespace content::bot {
namespace {

using game::TagsAndLayers;

constexpr float kGateReach = 45.f;    // metres ahead a gate is considered
constexpr float kHazardReach = 40.f;  // metres ahead a block or obstacle is considered
constexpr float kRunnerHalfWidth = 0.2f;  // offset units on the game's 6 m roads: the runner's 0.4 m radius and a margin
constexpr float kShotHalfWidth = 0.5f;  // metres: the shot's size and the deflection's spread
constexpr float kEdge = 0.85f;
constexpr float kStep = 0.05f;
constexpr float kMoveCost = 0.6f;
constexpr float kUnknownHealth = 5.f;

bool InLine(const SeenThing& thing, float offset) { return std::abs(offset - thing.offset) < thing.halfWidth + kRunnerHalfWidth; }

// The nearest gate ahead within reach, or none.
const SeenThing* NearestGate(const RoadSight& sight) {
  const SeenThing* nearest = nullptr;
  for (const SeenThing& thing : sight.things) {
    const float ahead = thing.distance - sight.runnerDistance;
    if (thing.layer != TagsAndLayers::MathGateLayerIndex() || ahead < 0.f || ahead > kGateReach) continue;
    if (!nearest || thing.distance < nearest->distance) nearest = &thing;
  }
  return nearest;
}

// How much the nearest gate ahead is worth at `offset`: the side whose written operation stands
// nearest in line.
float GateScore(const SeenThing* nearest, float offset) {
  if (!nearest) return 0.f;
  float best = std::numeric_limits<float>::max(), value = 0.f;
  for (const SeenLabel& label : nearest->labels) {
    float v = 0.f;
    if (!GateSideValue(label.text, v)) continue;
    const float gap = std::abs(label.offset - offset);
    if (gap < best) best = gap, value = v;
  }
  if (best == std::numeric_limits<float>::max()) return 0.f;
  return value * 10.f - best * 4.f;  // the middle of the side, where the shots hit it too
}

float HazardCost(const RoadSight& sight, float offset) {
  float cost = 0.f;
  for (const SeenThing& thing : sight.things) {
    if (thing.layer != TagsAndLayers::PreEndingBreakableLayerIndex() &&
        thing.layer != TagsAndLayers::ObstacleLayerIndex())
      continue;
    const float ahead = thing.distance - sight.runnerDistance;
    if (ahead < -thing.halfLength || ahead > kHazardReach || !InLine(thing, offset)) continue;
    float health = kUnknownHealth;
    for (const SeenLabel& label : thing.labels) RoadSight::ReadNumber(label.text, health);
    // Right in front of it, its turret locks on and its shots come back into it.
    cost += (10.f + health * 10.f) * 12.f / (12.f + std::max(ahead, 0.f)) + 20.f * std::abs(offset - thing.offset);
  }
  return cost;
}

// Deflected shots fly along world +z, so on a bend the line that meets a target is not the road's.
bool InShotLine(const RoadSight& sight, const SeenThing& thing, float offset) {
  return std::abs(sight.ShotX(offset) - thing.worldX) < thing.worldHalfX + kShotHalfWidth;
}

float TargetScore(const RoadSight& sight, float offset) {
  float score = 0.f;
  for (const SeenThing& thing : sight.things) {
    const bool target = thing.layer == TagsAndLayers::EnemyLayerIndex() ||
                        thing.layer == TagsAndLayers::EvolveTurretLayerIndex() ||
                        thing.layer == TagsAndLayers::SwordGateLayerIndex();
    const float ahead = thing.distance - sight.runnerDistance;
    if (target && ahead > 0.f && ahead < 30.f && InShotLine(sight, thing, offset)) score += 2.f;
    if (thing.pickup && ahead > 0.f && ahead < 20.f && InLine(thing, offset)) score += 3.f;
  }
  return score;
}

}  // namespace

std::uint32_t WatchedLayers() {
  std::uint32_t mask = 0;
  for (int layer : {TagsAndLayers::MathGateLayerIndex(), TagsAndLayers::PreEndingBreakableLayerIndex(),
                    TagsAndLayers::ObstacleLayerIndex(), TagsAndLayers::EnemyLayerIndex(),
                    TagsAndLayers::EvolveTurretLayerIndex(), TagsAndLayers::SwordGateLayerIndex()})
    mask |= 1u << layer;
  return mask;
}

bool GateSideValue(const std::string& text, float& value) {
  if (text == "?") {
    value = 1.f;
    return true;
  }
  float number = 0.f;
  if (!RoadSight::ReadNumber(text, number)) return false;
  if (text.starts_with("+")) value = number;
  else if (text.starts_with("-")) value = -number;
  else if (text.starts_with("\u00D7")) value = number * 8.f;
  else if (text.starts_with("\u00F7")) value = -number * 8.f;
  else return false;
  return true;
}

float ChooseOffset(const RoadSight& sight, float current) {
  float bestOffset = current, bestScore = -std::numeric_limits<float>::max();
  const SeenThing* gate = NearestGate(sight);
  for (float offset = -kEdge; offset <= kEdge + 1e-4f; offset += kStep) {
    const float score = GateScore(gate, offset) - HazardCost(sight, offset) + TargetScore(sight, offset) -
                        kMoveCost * std::abs(offset - current);
    if (score > bestScore) bestScore = score, bestOffset = offset;
  }
  return bestOffset;
}

}  // namespace content::bot
