/*
 * Decides, on each player distance update, which block turrets lock on to the player, and hands
 * weapon stats and visual level to the turrets still standing. Blocks live in a row-major grid of
 * references, with one track per column holding the deepest row allowed to shoot. Both the
 * player's progress and the killed event of a block raise a track. Initialize sizes the grid, so
 * it has to run before blocks are registered, and stats reach only blocks registered by then.
 */
#include "game/ending/PreEndingRoadBreakableManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisualController.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevel.h"

namespace game {

// Turns the linear index back into a cell: with 5 columns, index 12 is row 2, column 2. The
// division is sound because a grid with zero columns has no entries to loop over. Emptied cells
// are skipped.
template <typename F>
void PreEndingRoadBreakableManager::ForEachRemaining(F&& f) const {
  for (std::size_t i = 0; i < _preEndingRoadBreakables.size(); ++i)
    if (PreEndingRoadBreakable* block = _preEndingRoadBreakables[i].Get())
      f(*block, static_cast<int>(i) / _columnCount, static_cast<int>(i) % _columnCount);
}

int PreEndingRoadBreakableManager::Track(int column) const {
  return column >= 0 && column < _columnCount ? _trackArray[static_cast<std::size_t>(column)] : 0;
}

PreEndingRoadBreakable* PreEndingRoadBreakableManager::Breakable(int row, int column) const {
  // The column needs its own check: with 5 columns, (0, 5) would otherwise land on index 5, which
  // is cell (1, 0).
  if (row < 0 || row >= _rowCount || column < 0 || column >= _columnCount) return nullptr;
  return _preEndingRoadBreakables[static_cast<std::size_t>(column + row * _columnCount)].Get();
}

void PreEndingRoadBreakableManager::Initialize(PreEndingSplineRoad& road) {
  _preEndingSplineRoad = &road;
  _rowCount = road.DepthCount();
  // Clamped the same way as the road clamps its own column count, so both number their cells
  // alike.
  _columnCount = std::max(GameConfigs::Instance().PreEndingRoadBreakableHorizontalCount, 0);
  _trackArray.assign(static_cast<std::size_t>(_columnCount), 0);
  _preEndingRoadBreakables.assign(static_cast<std::size_t>(_rowCount * _columnCount), {});
  _lastRecordedDepthIndex = 0;
  // Blocks of an earlier grid must not empty cells or raise tracks in the new one.
  _killedSubscriptions.Clear();
  _isInitialized = true;
}

void PreEndingRoadBreakableManager::RegisterPreEndingRoadBreakables(PreEndingRoadBreakable* block, int rowIndex,
                                                                   int columIndex) {
  if (!block) return;
  if (rowIndex < 0 || rowIndex >= _rowCount || columIndex < 0 || columIndex >= _columnCount) {
    engine::LogError(engine::Str("pre-ending block at row ", rowIndex, ", column ", columIndex, " lies outside the ",
                                 _rowCount, " x ", _columnCount, " grid; it is not registered"));
    return;
  }
  _preEndingRoadBreakables[static_cast<std::size_t>(columIndex + rowIndex * _columnCount)] = block;
  // The handler remembers the cell, not the block, and holds a plain pointer to this manager; the
  // bag lets OnDestroyed end the subscription.
  _killedSubscriptions += block->OnPreEndingRoadBreakableKilled.Subscribe(
      [this, rowIndex, columIndex](PreEndingRoadBreakable&) { Breakable_OnKilled(rowIndex, columIndex); });
}

void PreEndingRoadBreakableManager::Breakable_OnKilled(int row, int column) {
  _preEndingRoadBreakables[static_cast<std::size_t>(column + row * _columnCount)].Reset();
  // The block behind may shoot at once. A track never falls back below a depth the player passed.
  int& track = _trackArray[static_cast<std::size_t>(column)];
  // If the track is already 3, losing a block in row 1 leaves it at 3. When the last row falls,
  // the track equals the row count and simply matches no further block.
  track = std::max(track, row + 1);
}

void PreEndingRoadBreakableManager::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  _isActive = isActive;
  if (!isActive)
    ForEachRemaining([](PreEndingRoadBreakable& block, int, int) {
      if (block.turret) block.turret->DisableLockToTarget();
    });
}

void PreEndingRoadBreakableManager::MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition,
                                                              float mainPlayerRoadDistance) {
  if (!_isInitialized || !_isActive) return;
  int depth = 0;
  // Depth is the number of rows passed, so after two rows row 2 may shoot. Walking back changes
  // nothing, and if the road gives no answer the tracks stay as they are while the locks are still
  // updated.
  if (_preEndingSplineRoad && _preEndingSplineRoad->TryGetDepthIndexForRoadDistance(mainPlayerRoadDistance, depth) &&
      depth > _lastRecordedDepthIndex) {
    _lastRecordedDepthIndex = depth;
    for (int& track : _trackArray) track = std::max(track, depth);
  }
  const float detectHalfWidth = GameConfigs::Instance().PreEndingRoadTurretDetectOffset * 0.5f;
  const engine::vec3 ground(mainPlayerWorldPosition.x, 0.f, mainPlayerWorldPosition.z);
  ForEachRemaining([&](PreEndingRoadBreakable& block, int row, int column) {
    Turret* turret = block.turret;
    if (!turret) return;
    ProjectileThrower* thrower = turret->projectileThrower;
    // HasStats is asked first because the range is read from Stats just below.
    bool mayShoot = _trackArray[static_cast<std::size_t>(column)] >= row && thrower && thrower->HasStats();
    if (mayShoot) {
      // In block space -z is the distance in front of the block, so range is measured along the
      // road, not diagonally. With range 10 and a detect width of 3, a player at x = 1, z = -8 is
      // shot at (8 <= 10, 1 <= 1.5); at x = 2 the lock drops.
      const engine::vec3 local = block.transform().InverseTransformPoint(ground);
      mayShoot = local.z <= 0.f && thrower->Stats().Range.FinalValue() >= -local.z &&
                 std::fabs(local.x) <= detectHalfWidth;
    }
    if (mayShoot)
      turret->EnableLockToTarget(mainPlayerWorldPosition);
    else
      turret->DisableLockToTarget();
  });
}

// Nothing is stored here, so a block registered after this call does not receive these values. The
// same holds for the three setters below.
void PreEndingRoadBreakableManager::SetAttackersBaseStats(float power, float rate, float range) {
  ForEachRemaining([&](PreEndingRoadBreakable& block, int, int) {
    if (block.turret) AttackerStats::SetBase(block.turret->projectileThrower, power, rate, range);
  });
}

void PreEndingRoadBreakableManager::SetAttackersUpgradeStats(float power, float rate, float range) {
  ForEachRemaining([&](PreEndingRoadBreakable& block, int, int) {
    if (block.turret) AttackerStats::SetUpgrade(block.turret->projectileThrower, power, rate, range);
  });
}

void PreEndingRoadBreakableManager::SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  ForEachRemaining([&](PreEndingRoadBreakable& block, int, int) {
    if (block.turret) AttackerStats::AddGate(block.turret->projectileThrower, typeBase, gateFactor);
  });
}

void PreEndingRoadBreakableManager::SetAttackersVisualLevel(int level) {
  ForEachRemaining([&](PreEndingRoadBreakable& block, int, int) {
    if (block.turret && block.turret->turretVisualController)
      block.turret->turretVisualController->SetActiveVisualLevel(level);
  });
}

void PreEndingRoadBreakableManager::OnDestroyed() { _killedSubscriptions.Clear(); }

void InitializePreEndingBreakables(RunnerLevel& level) {
  auto* manager = dynamic_cast<PreEndingRoadBreakableManager*>(level.preEndingRoadBreakableManager);
  PreEndingSplineRoad* road = level.roadManager ? level.roadManager->PreEndingRoad() : nullptr;
  if (!manager || !road) return;
  // The order matters: Initialize sets the bounds that registration checks against. The road must
  // already have built its blocks, since its row count and block list are read here.
  manager->Initialize(*road);
  manager->SetActiveState(true);
  const auto cells = road->InterpretLinearArrayTo2DArray();
  // The cells list has one entry per block slot, so one index serves both; a null slot is ignored
  // by the registration.
  for (std::size_t i = 0; i < cells.size(); ++i)
    manager->RegisterPreEndingRoadBreakables(road->PreEndingRoadBreakables[i].Get(), cells[i].first, cells[i].second);
}

}  // namespace game
