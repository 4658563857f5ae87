/*
 * Answers level queries from the per-level tables and moves the saved upgrade level. Initialize
 * must run first, because it fills the tables and builds the preference key that each read and
 * write of the level uses. Upgrade, downgrade and forced changes store the level before raising
 * OnUpgraded, so a listener that reads it back gets the stored value.
 */
#include "game/player/guns/GunDataCollection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

void GunDataCollection::Initialize(GunType gunType, std::vector<float> powerPerLevel, std::vector<float> ratePerLevel,
                                   std::vector<float> rangePerLevel, std::vector<int> deflectCountPerLevels,
                                   int upgradeStartIndex) {
  _gunType = gunType;
  _powerPerLevel = std::move(powerPerLevel);
  _ratePerLevel = std::move(ratePerLevel);
  _rangePerLevel = std::move(rangePerLevel);
  _deflectCountPerLevel = std::move(deflectCountPerLevels);
  _upgradeStartIndex = upgradeStartIndex;
  _key = std::string(GunTypeName(gunType));
  _savePrefKey = _key + "_UpgradeLevelIndex";
  _isInitialized = true;
}

float GunDataCollection::GetGunPower(int levelIndex) const {
  return levelIndex < 0 ? 0.f : GenericUtilities::GetContinousData(_powerPerLevel, levelIndex);
}

// A negative level is logged and answered with an invalid record, so callers can test IsValid.
GunData GunDataCollection::GetGunData(int levelIndex) const {
  if (levelIndex < 0) {
    engine::LogError("Unvalid gun data");
    return GunData(_gunType, -1, {}, 0.f, 0.f, 0.f, 0);
  }
  engine::Template<GunDataVisual> visual;
  // With 3 templates, level 5 uses index 2; with none, the visual stays empty.
  if (!gunVisualTemplates.empty())
    visual = gunVisualTemplates[std::min(static_cast<std::size_t>(levelIndex), gunVisualTemplates.size() - 1)];
  return GunData(_gunType, levelIndex, std::move(visual), GenericUtilities::GetContinousData(_powerPerLevel, levelIndex),
                 GenericUtilities::GetContinousData(_ratePerLevel, levelIndex),
                 GenericUtilities::GetContinousData(_rangePerLevel, levelIndex),
                 GenericUtilities::GetContinousData(_deflectCountPerLevel, levelIndex));
}

int GunDataCollection::UpgradeLevelIndex() const {
  // A stored value below the start index reads as the start index.
  return std::max(_upgradeStartIndex, engine::Prefs::Main().GetInt(_savePrefKey, _upgradeStartIndex));
}

// Stores the value as given, without clamping or raising OnUpgraded; the callers below do both
// where needed.
void GunDataCollection::SetUpgradeLevelIndex(int value) {
  if (!engine::Prefs::Main().SetInt(_savePrefKey, value))
    engine::LogError(engine::Str("GunDataCollection: could not store ", _savePrefKey));
}

int GunDataCollection::UpgradedCount() const { return std::abs(UpgradeLevelIndex() - _upgradeStartIndex); }

void GunDataCollection::UpgradeCollectionLevel() {
  if (!CanBeUpgraded()) return;
  const int level = UpgradeLevelIndex() + 1;
  SetUpgradeLevelIndex(level);
  OnUpgraded.Invoke(*this, level);
}

void GunDataCollection::DowngradeCollectionLevel() {
  if (UpgradeLevelIndex() <= _upgradeStartIndex) return;
  const int level = UpgradeLevelIndex() - 1;
  SetUpgradeLevelIndex(level);
  OnUpgraded.Invoke(*this, level);
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires:
// with no templates MaxLevelIndex is -1, and a start index of 0 gives the range 0 to 0. OnUpgraded
// is raised even when the level stays the same.
void GunDataCollection::ForceSetUpgradeLevelIndex(int levelIndex) {
  const int level = std::clamp(levelIndex, _upgradeStartIndex, std::max(_upgradeStartIndex, MaxLevelIndex()));
  SetUpgradeLevelIndex(level);
  OnUpgraded.Invoke(*this, level);
}

}  // namespace game
