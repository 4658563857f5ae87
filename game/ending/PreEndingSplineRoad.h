#pragma once
// PreEndingSplineRoad: the straight stretch before the ending, filled with a grid of breakable
// blocks. Rows run across the road; their number (DepthCount) grows with the number of fully
// finished levels (the tuning's PreEndingRoadDepth, continued past its end, capped by
// PreEndingRoadDepthMax); the columns are PreEndingRoadBreakableHorizontalCount.
//
// On initialisation the road is stretched (its last control point moved) to RoadStartGap +
// RowZDistanceBetweenBreakables x DepthCount and rebuilt (OnRoadRebuilt, which lays the pieces after
// it again), then the blocks are made under it: row i's centre line lies RoadStartGap + half a block
// length + i row spacings past the entry point, its blocks evenly spaced across the road with equal
// gaps at both edges, turned as the road's entry faces. Block (row, column) is at index
// column + row x columns of PreEndingRoadBreakables (null once destroyed).
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/runner/roads/GenericSplineRoad.h"

namespace game {

class PreEndingSplineRoad final : public GenericSplineRoad {
 public:
  // At most this many blocks are made, whatever the tuning asks (rows are cut to fit).
  static constexpr int kMaxBreakables = 600;

  engine::Template<PreEndingRoadBreakable> breakableTemplate;
  std::vector<engine::Ref<PreEndingRoadBreakable>> PreEndingRoadBreakables;

  int DepthCount() const { return _depthCount; }
  int ColumnCount() const { return _preEndingRoadbBreakableCountOnHorizontal; }
  float RowZDistanceBetweenBreakables() const { return _rowZDistanceBetweenBreakables; }
  float RoadStartGap() const { return _roadStartGap; }

  // Rows for a number of fully finished levels, from the live tuning.
  static int DepthCountForFinishedLevels(int fullyFinishedLevelCount);

  void OnInitialize() override;
  void OnRunnerLevelCreate() override;
  PreEndingSplineRoad* AsPreEndingRoad() override { return this; }

  // (row, column) of every entry of PreEndingRoadBreakables, in index order.
  std::vector<std::pair<int, int>> InterpretLinearArrayTo2DArray() const;
  // Rows whose centre line the level-wide roadDistance is at least half a row spacing beyond,
  // counted from row 0 (at most DepthCount). False (depth 0) when no road manager answers where
  // this road starts.
  bool TryGetDepthIndexForRoadDistance(float roadDistance, int& depthIndex) const;
  // The road's left edge on the centre line of row `depth`.
  engine::vec3 GetPositionForDepth(int depth) const;

 private:
  PreEndingRoadBreakable::Dimensions BreakableSize() const;
  float RowCentreDistance(int row) const;
  void StretchRoad();
  void BuildGrid();

  RoadPoint _entry;
  int _depthCount = 0;
  int _preEndingRoadbBreakableCountOnHorizontal = 0;
  float _rowZDistanceBetweenBreakables = 0.f;
  float _roadStartGap = 0.f;
  float _breakableTemplateZExtent = 0.f;
};

}  // namespace game
