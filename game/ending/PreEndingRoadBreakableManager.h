#pragma once
// PreEndingRoadBreakableManager: the level's keeper of the pre-ending blocks, one of its attacker
// containers (a plain component on the level, not a level manager). It passes the weapon stats and
// the visual level to the blocks' turrets and decides which blocks may shoot.
//
// - Initialize(road): a rows x columns grid, every column's track at 0. RegisterPreEndingRoadBreakables
//   puts each block in its cell; a destroyed block leaves its cell empty.
// - Permission: a block may shoot when its row is within its column's track, the player is in front
//   of it (block space z <= 0), within its thrower's range and within half of
//   PreEndingRoadTurretDetectOffset sideways; otherwise its turret drops its lock. A track rises to
//   the deepest row the player has passed, and to row + 1 when the block of that row falls, so at the
//   start only row 0 shoots.
// - Only while initialised and active. SetActiveState(false) (the player died or finished the road)
//   makes every remaining turret drop its lock.
// InitializePreEndingBreakables is the level's set-up step: the manager takes the level's pre-ending
// road, is switched on, and every block of the road is registered at its cell.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/runner/IAttackerContainerManager.h"

namespace game {

class PreEndingSplineRoad;
class RunnerLevel;

class PreEndingRoadBreakableManager final : public engine::Component, public IAttackerContainerManager {
 public:
  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  int RowCount() const { return _rowCount; }
  int ColumnCount() const { return _columnCount; }
  // The deepest row of `column` allowed to shoot; 0 for a column that does not exist.
  int Track(int column) const;
  // The block at (row, column); null when destroyed, never registered or outside the grid.
  PreEndingRoadBreakable* Breakable(int row, int column) const;

  void Initialize(PreEndingSplineRoad& road);
  void RegisterPreEndingRoadBreakables(PreEndingRoadBreakable* block, int rowIndex, int columIndex);
  void SetActiveState(bool isActive);

  void SetAttackersBaseStats(float power, float rate, float range) override;
  void SetAttackersUpgradeStats(float power, float rate, float range) override;
  void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) override;
  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersVisualLevel(int level) override;

  void OnDestroyed() override;

 private:
  template <typename F>
  void ForEachRemaining(F&& f) const;
  void Breakable_OnKilled(int row, int column);

  bool _isInitialized = false;
  bool _isActive = false;
  int _columnCount = 0;
  int _rowCount = 0;
  std::vector<engine::Ref<PreEndingRoadBreakable>> _preEndingRoadBreakables;  // row-major
  std::vector<int> _trackArray;
  int _lastRecordedDepthIndex = 0;
  PreEndingSplineRoad* _preEndingSplineRoad = nullptr;
  engine::SubscriptionBag _killedSubscriptions;
};

// The level's pre-ending set-up (RunnerLevel::initializePreEndingBreakables): does nothing for a level
// without a pre-ending road or manager.
void InitializePreEndingBreakables(RunnerLevel& level);

}  // namespace game
