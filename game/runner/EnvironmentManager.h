#pragma once
// EnvironmentManager: scatters decoration copies along one or both sides of the laid road, at even
// road distances with some randomness along and across the road and a random height. A copy that
// would stand on the road or closer to it than `roadClearance` (on a bend, the inside of the curve
// can reach another stretch of road) is pushed off it, or hidden when no spot beside the road is
// found.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class RoadManager;

class EnvironmentManager final : public engine::Component {
 public:
  enum class Placement : int { Left = 1, Right = 2, Both = 3 };

  bool IsInitialized() const { return _isInitialized; }
  std::vector<engine::ObjectTemplate> environmentAssetTemplates;
  Placement placement = Placement::Both;
  float forwardInterval = 10.f;
  float sideDistance = 2.f;
  float heightMin = 0.f;
  float heightMax = 0.f;
  float forwardIntervalRandomness = 0.f;
  float sideDistanceRandomness = 0.f;
  float roadClearance = 1.f;  // metres from the road's edge to a copy's centre, at least

  void Initialize();
  void GenerateEnvironmentAssets(RoadManager& roadManager);
  void DestroyEnvironmentAssets();
  // Swaps heightMin and heightMax when they are the wrong way round (authoring check).
  void Validate();
  const std::vector<engine::Ref<engine::SceneObject>>& EnvironmentAssets() const { return _environmentAssets; }

 private:
  void PlaceOnSide(RoadManager& roadManager, std::size_t start, std::size_t count, bool rightSide);

  bool _isInitialized = false;
  std::vector<engine::Ref<engine::SceneObject>> _environmentAssets;
};

}  // namespace game
