/*
 * Spawns randomly chosen decoration copies and sets them beside the road, in a number derived from
 * road length and interval. GenerateEnvironmentAssets spawns a batch, then PlaceOnSide positions a
 * side's share of it, with KeepOffRoad correcting each spot. The roads must already be laid out,
 * because the positions are taken from RoadManager. Copies are recorded in _environmentAssets,
 * which DestroyEnvironmentAssets uses to remove them.
 */
#include "game/runner/EnvironmentManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/runner/RoadManager.h"

namespace game {

namespace {

// Moves `position` (on the ground plane) until it lies at least `clearance` beyond the edge of the
// nearest road; false when a few pushes leave it still too close (pushed off one stretch onto another).
bool KeepOffRoad(const RoadManager& roads, engine::vec3& position, float clearance) {
  constexpr int kPushes = 4;
  // The test comes before the push, so the result of the fourth push is still measured before
  // giving up.
  for (int push = 0;; ++push) {
    const RoadManager::LevelSample sample = roads.GetClosestLevelSample(position);
    // Without any road there is nothing to keep clear of.
    if (!sample.Road) return true;
    const engine::vec3 centre = sample.Point.Position();
    engine::vec3 away(position.x - centre.x, 0.f, position.z - centre.z);
    // Distance wanted from the centre line: a road 6 wide with clearance 1 needs 4, so a point 2.5
    // from the centre is moved out to 4.
    const float needed = sample.Point.RoadWidth() / 2.f + clearance;
    const float length = glm::length(away);
    // The small tolerance accepts a point just pushed to the exact distance, which rounding may
    // leave slightly short.
    if (length >= needed - 1e-3f) return true;
    if (push == kPushes) return false;
    // A point on the centre line gives no direction to normalise, so the road's right side is
    // used.
    away = length > 1e-4f ? away / length : sample.Point.Right();
    position.x = centre.x + away.x * needed;
    position.z = centre.z + away.z * needed;
  }
}

}  // namespace

void EnvironmentManager::Initialize() {
  _environmentAssets.clear();
  _isInitialized = true;
}

void EnvironmentManager::Validate() {
  if (heightMax < heightMin + std::numeric_limits<float>::denorm_min()) std::swap(heightMin, heightMax);
}

void EnvironmentManager::GenerateEnvironmentAssets(RoadManager& roadManager) {
  if (std::fabs(forwardInterval) < 1e-6f) {
    engine::LogWarning(engine::Str("Forward Interval is zero which leads NaN issue (", sceneObject().Name(), ")"));
    return;
  }
  if (environmentAssetTemplates.empty()) return;
  const float total = roadManager.TotalRoadLength();
  const float steps = std::floor(total / forwardInterval);
  if (!std::isfinite(steps)) {
    // Converting an infinite count to an integer is undefined; nothing sensible can be placed.
    engine::LogWarning(engine::Str("Road length ", total, " and forward interval ", forwardInterval,
                                   " give no finite asset count (", sceneObject().Name(), ")"));
    return;
  }
  // Length 95 and interval 10 give 9 copies, or 18 for both sides, 9 on each. A negative interval
  // gives none.
  std::size_t count = static_cast<std::size_t>(std::max(0.f, steps));
  if (placement == Placement::Both) count *= 2;

  auto& random = engine::Random::Global();
  // Copies from earlier calls stay in the list, so placement has to start at this batch's first
  // index.
  const std::size_t first = _environmentAssets.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& tmpl =
        environmentAssetTemplates[static_cast<std::size_t>(random.Range(0, static_cast<int>(environmentAssetTemplates.size())))];
    _environmentAssets.emplace_back(engine::Spawn(tmpl, &sceneObject()));
  }
  switch (placement) {
    case Placement::Left: PlaceOnSide(roadManager, first, count, false); break;
    case Placement::Right: PlaceOnSide(roadManager, first, count, true); break;
    case Placement::Both:
      PlaceOnSide(roadManager, first, count / 2, false);
      PlaceOnSide(roadManager, first + count / 2, count - count / 2, true);
      break;
  }
}

void EnvironmentManager::PlaceOnSide(RoadManager& roadManager, std::size_t start, std::size_t count, bool rightSide) {
  auto& random = engine::Random::Global();
  const float total = roadManager.TotalRoadLength();
  for (std::size_t i = 0; i < count; ++i) {
    // Even spacing plus a shift along the road: interval 10 and randomness 0.4 shift by 2 in the
    // direction of the random sign. Near the start this can go negative, and GetRoadPoint uses the
    // absolute value, so -2 is read as 2.
    const float d = total * static_cast<float>(i) / static_cast<float>(count) +
                    forwardIntervalRandomness * static_cast<float>(random.Sign()) * forwardInterval / 2.f;
    const RoadPoint p = roadManager.GetRoadPoint(d, 0.f);
    const engine::vec3 side = rightSide ? p.Right() : -p.Right();
    // Measured from the centre line: width 6 and side distance 2 start at 5, and a randomness of
    // 0.5 moves that by 0.5 either way.
    engine::vec3 position = p.Position() + side * (p.RoadWidth() / 2.f + sideDistance) +
                            sideDistanceRandomness * static_cast<float>(random.Sign()) * p.Right() * sideDistance / 2.f;
    position.y += random.Range(heightMin, heightMax);
    const bool besideRoad = KeepOffRoad(roadManager, position, roadClearance);
    if (engine::SceneObject* asset = _environmentAssets[start + i].Get()) {
      asset->transform().SetPosition(position);
      // A hidden copy keeps its place in the list, so it is still destroyed with the others.
      if (!besideRoad) asset->SetActive(false);
    }
  }
}

void EnvironmentManager::DestroyEnvironmentAssets() {
  for (auto& asset : _environmentAssets)
    if (engine::SceneObject* o = asset.Get()) o->scene().Destroy(o);
  _environmentAssets.clear();
}

}  // namespace game
