/*
 * Sizes the pre-ending road to its number of block rows and fills it with blocks. OnInitialize
 * settles the row and column counts and the spacing first, then stretches the road and lays the
 * grid, since each step reads what the one before it set. The cached entry point is the shared
 * origin for block positions and for turning a player distance into a row, so it is read again
 * after the road changes.
 */
#include "game/ending/PreEndingSplineRoad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

int PreEndingSplineRoad::DepthCountForFinishedLevels(int fullyFinishedLevelCount) {
  const GameConfigs& configs = GameConfigs::Instance();
  // A damaged save may hold a negative count; it reads as none finished.
  const int depth = GenericUtilities::GetContinousData(configs.PreEndingRoadDepth, std::max(fullyFinishedLevelCount, 0));
  // The cap is applied before the floor, so a negative cap gives zero rows.
  return std::max(std::min(depth, configs.PreEndingRoadDepthMax), 0);
}

void PreEndingSplineRoad::OnInitialize() {
  RefreshMesh();
  _entry = GetEntryPoint();
  const GameConfigs& configs = GameConfigs::Instance();
  _preEndingRoadbBreakableCountOnHorizontal = std::max(configs.PreEndingRoadBreakableHorizontalCount, 0);
  _depthCount = DepthCountForFinishedLevels(engine::Prefs::Main().GetInt(PlayerPrefKeys::FullyCompletedLevelCount, 0));
  if (_preEndingRoadbBreakableCountOnHorizontal > 0 &&
      _depthCount * _preEndingRoadbBreakableCountOnHorizontal > kMaxBreakables) {
    // Whole rows are cut, so no row is left partly filled: 7 columns allow 600 / 7 = 85 rows, or
    // 595 blocks.
    const int rows = kMaxBreakables / _preEndingRoadbBreakableCountOnHorizontal;
    engine::LogWarning(engine::Str("the pre-ending road would hold ", _depthCount, " rows of ",
                                   _preEndingRoadbBreakableCountOnHorizontal, " blocks; it holds ", rows,
                                   " (at most ", kMaxBreakables, " blocks)"));
    _depthCount = rows;
  }
  _rowZDistanceBetweenBreakables = configs.PreEndingRoadZForwardDistanceJump;
  _roadStartGap = configs.PreEndingRoadInitialSpace;
  _breakableTemplateZExtent = BreakableSize().objectLength * 0.5f;
  // Slots start null, so a block that fails to spawn leaves a gap without shifting the indices of
  // the others.
  PreEndingRoadBreakables.assign(static_cast<std::size_t>(_depthCount * _preEndingRoadbBreakableCountOnHorizontal), {});
  StretchRoad();
  BuildGrid();
}

void PreEndingSplineRoad::OnRunnerLevelCreate() {
  GenericSplineRoad::OnRunnerLevelCreate();
  // Distance lookups and row positions rest on this point, so it is taken again once the base
  // class has done its part.
  _entry = GetEntryPoint();
}

void PreEndingSplineRoad::StretchRoad() {
  if (!roadSpline || roadSpline->PointCount() < 2) return;
  const float desired = _roadStartGap + _rowZDistanceBetweenBreakables * static_cast<float>(_depthCount);
  // A start gap of 10 and 5 rows spaced 4 apart need 30. A road of length 22 gives d = 8, and its
  // last point moves 8 straight on along the exit direction. A road of length 35 gives d = -5, and
  // the last point is drawn back to the spot 5 before the end of the spline.
  const float d = desired - GetLength(0.f);
  const std::size_t last = roadSpline->PointCount() - 1;
  if (d > 0.f) {
    const RoadPoint exit = GetExitPoint();
    roadSpline->SetPointPosition(last, exit.Position() + exit.Forward() * d, engine::Space::World);
  } else {
    const double percent = roadSpline->Travel(1.0, std::fabs(d), engine::SplineDirection::Backward);
    roadSpline->SetPointPosition(last, roadSpline->EvaluatePosition(percent), engine::Space::World);
  }
  // The mesh is refreshed before the entry point is read, and the rebuild comes last, when this
  // road has its final shape.
  RefreshMesh();
  _entry = GetEntryPoint();
  RoadRebuild();
}

PreEndingRoadBreakable::Dimensions PreEndingSplineRoad::BreakableSize() const {
  // A template without its size record lays out as blocks of the component's default size.
  const auto* size = breakableTemplate.Data<PreEndingRoadBreakable::Dimensions>();
  return size ? *size : PreEndingRoadBreakable::Dimensions{};
}

// With a start gap of 10, blocks 1 long and a spacing of 4, row 0 is centred at 10.5 and row 2 at
// 18.5.
float PreEndingSplineRoad::RowCentreDistance(int row) const {
  return _roadStartGap + _breakableTemplateZExtent + _rowZDistanceBetweenBreakables * static_cast<float>(row);
}

void PreEndingSplineRoad::BuildGrid() {
  const int columns = _preEndingRoadbBreakableCountOnHorizontal;
  if (_depthCount == 0 || columns == 0) return;
  if (!breakableTemplate) {
    engine::LogError("the pre-ending road has no block template; it stays empty");
    return;
  }
  const GameConfigs& configs = GameConfigs::Instance();
  const float a = BreakableSize().objectWidth;
  const float w = _entry.RoadWidth();
  const float n = static_cast<float>(columns);
  // One more gap than blocks, because both road edges get one: a road 8 wide with 5 blocks of
  // width 1 leaves 3 / 6 = 0.5 per gap.
  const float gap = (w - a * n) / (n + 1.f);
  for (int i = 0; i < _depthCount; ++i) {
    const engine::vec3 rowStart = GetPositionForDepth(i);
    // Health and money depend on the row alone, so blocks side by side are equal.
    const int health = GenericUtilities::GetContinousData(configs.PreEndingRoadBreakableHealth, i);
    const float money = GenericUtilities::GetContinousData(configs.PreEndingRoadBreakableMoneyReward, i);
    for (int j = 0; j < columns; ++j) {
      // Distance from the left edge to the block's centre. In the same example column 0 lies at
      // 1.0, column 1 at 2.5 and column 4 at 7.0, which leaves 0.5 at the right edge.
      const float across = gap * static_cast<float>(j + 1) + a * static_cast<float>(j) + a * 0.5f;
      PreEndingRoadBreakable* block =
          engine::Spawn(breakableTemplate, &sceneObject(), rowStart + _entry.Right() * across, _entry.Rotation());
      if (!block) continue;
      block->Initialize(health, money);
      PreEndingRoadBreakables[static_cast<std::size_t>(j + i * columns)] = block;
    }
  }
}

std::vector<std::pair<int, int>> PreEndingSplineRoad::InterpretLinearArrayTo2DArray() const {
  std::vector<std::pair<int, int>> cells;
  const int columns = _preEndingRoadbBreakableCountOnHorizontal;
  if (columns <= 0) return cells;
  cells.reserve(PreEndingRoadBreakables.size());
  // The inverse of the index used in BuildGrid, j + i x columns.
  for (int i = 0; i < static_cast<int>(PreEndingRoadBreakables.size()); ++i) cells.emplace_back(i / columns, i % columns);
  return cells;
}

bool PreEndingSplineRoad::TryGetDepthIndexForRoadDistance(float roadDistance, int& depthIndex) const {
  depthIndex = 0;
  const std::optional<float> entryDistance = NetRoadDistanceRequest(_entry);
  if (!entryDistance) return false;
  const float along = roadDistance - *entryDistance;
  // A row counts as passed half a spacing beyond its centre. With centres at 10.5, 14.5 and 18.5
  // and a spacing of 4, the limits are 12.5, 16.5 and 20.5, so a player 17 past the entry has
  // passed 2 rows. The row count bounds the loop.
  while (depthIndex < _depthCount &&
         RowCentreDistance(depthIndex) + 0.5f * _rowZDistanceBetweenBreakables <= along)
    ++depthIndex;
  return true;
}

engine::vec3 PreEndingSplineRoad::GetPositionForDepth(int depth) const {
  return _entry.Position() - _entry.Right() * (_entry.RoadWidth() * 0.5f) + _entry.Forward() * RowCentreDistance(depth);
}

}  // namespace game
