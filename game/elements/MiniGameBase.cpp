/*
 * Turns consumed items into experience, experience into a level, and the level into what the entry
 * gate shows. The station's event drives this path: the handler adds the item's value, the level
 * is worked out again from the running total, and then the derived class is told. Gate and station
 * are both optional, and levels still advance without a gate.
 */
#include "game/elements/MiniGameBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/ItemConsumeStation.h"
#include "game/elements/MiniGameEntryGate.h"
#include "game/elements/MiniGameItemBase.h"
#include "game/runner/roads/RoadBase.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

int MiniGameBase::MaxLevel() const { return GameConfigs::Instance().MiniGameMaxLevel; }

void MiniGameBase::Initialize() {
  _level = 1;
  if (MiniGameEntryGate* gate = entryGate.Get()) {
    gate->Initialize();
    gate->SetText(engine::Str("Level - ", _level));
    gate->UpdateProgressBarImageFillAmount(0.f);
  }
  if (ItemConsumeStation* station = itemConsumeStation.Get()) {
    station->Initialize();
    _consumed = station->OnMiniGameItemConsumed.Subscribe(
        [this](MiniGameItemBase& item) { ItemConsumeStation_OnMiniGameItemConsumed(item); });
  }
  _isInitialized = true;
  // Runs last, so the derived class finds the gate and station started and IsInitialized already
  // true.
  OnInitialize();
}

void MiniGameBase::Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance) {
  _affectedStartDistance = affectedStartDistance;
  // The affected stretch ends exactly where the play area begins, so one distance sets both
  // fields.
  _affectedEndDistance = _gameAreaStartDistance = areaStartDistance;
  _gameAreaEndDistance = areaEndDistance;
  if (ItemConsumeStation* station = itemConsumeStation.Get())
    station->SetConveyorBeltLength(areaStartDistance - affectedStartDistance);
}

bool MiniGameBase::IsDistanceWithinAffectedRange(float distance) const {
  // Both ends are inclusive.
  return _affectedStartDistance <= distance && distance <= _affectedEndDistance;
}

void MiniGameBase::HideEntryGate() {
  if (MiniGameEntryGate* gate = entryGate.Get()) gate->FadeOut();
}

// Walks the cumulative thresholds, gaining a level for each one reached. If they read 10, 30 and
// 60, then xp 15 passes 10 (level 2) and stops at 30, with fill (15 - 10) / (30 - 10) = 0.25. A
// maxLevel below 1 gives level 1 and an empty bar.
MiniGameBase::LevelProgress MiniGameBase::LevelFromExperience(int xp, int maxLevel, std::span<const int> thresholds) {
  LevelProgress result;
  if (maxLevel < 1) return result;
  int previous = 0;
  for (int k = 0; k < maxLevel; ++k) {
    const int threshold = GenericUtilities::GetContinousData(thresholds, k);
    if (xp < threshold) {
      const int span = threshold - previous;
      // The span check avoids dividing by zero, and the clamp keeps negative experience at an
      // empty bar.
      result.fill = span > 0 ? std::clamp(static_cast<float>(xp - previous) / static_cast<float>(span), 0.f, 1.f) : 0.f;
      return result;
    }
    ++result.level;
    if (k == maxLevel - 1) result.fill = 1.f;
    previous = threshold;
  }
  return result;
}

void MiniGameBase::TryIncrementMiniGameXP(int xp) {
  if (IsLevelMaxed()) return;
  _xpCurrent += xp;
  const GameConfigs& configs = GameConfigs::Instance();
  // Computed from the total rather than stepped by one, so a single large item can cross several
  // thresholds.
  const LevelProgress progress = LevelFromExperience(_xpCurrent, configs.MiniGameMaxLevel, configs.MiniGameLevelXPs);
  _level = progress.level;
  ShowLevel(progress.fill);
}

void MiniGameBase::ShowLevel(float fill) {
  MiniGameEntryGate* gate = entryGate.Get();
  if (!gate) return;
  gate->SetText(_level < MaxLevel() ? engine::Str("Level - ", _level) : std::string("MAX"));
  gate->UpdateProgressBarImageFillAmount(fill);
}

void MiniGameBase::ItemConsumeStation_OnMiniGameItemConsumed(MiniGameItemBase& item) {
  // Experience goes first, so OnItemCollected sees the updated Level.
  TryIncrementMiniGameXP(item.ValueAsInt());
  OnItemCollected(item);
}

void MiniGameBase::OnDestroyed() { _consumed.Reset(); }

}  // namespace game
