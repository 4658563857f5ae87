#pragma once
// GunDataCollection: the levels of one gun, built from per-level tables, with the gun's upgrade level
// kept in the preferences store under "<Key>_UpgradeLevelIndex" (Main_UpgradeLevelIndex).
//
// - gunVisualTemplates (one per level) fixes the number of levels; levels past the last template
//   reuse it. Tables past their end continue their last step (GenericUtilities::GetContinousData).
// - UpgradeLevelIndex reads the store on every access (default and floor: the start index).
// - Upgrade / Downgrade / ForceSet store the new level and raise OnUpgraded(collection, level);
//   an upgrade at MaxLevelIndex or a downgrade at the start index changes nothing and raises nothing.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Template.h"
#include "game/player/guns/GunData.h"

namespace game {

class GunDataCollection {
 public:
  std::vector<engine::Template<GunDataVisual>> gunVisualTemplates;

  bool IsInitialized() const { return _isInitialized; }
  GunType GetGunType() const { return _gunType; }
  const std::string& Key() const { return _key; }
  const std::string& SavePrefKey() const { return _savePrefKey; }

  void Initialize(GunType gunType, std::vector<float> powerPerLevel, std::vector<float> ratePerLevel,
                  std::vector<float> rangePerLevel, std::vector<int> deflectCountPerLevels, int upgradeStartIndex);

  GunData GetGunData(int levelIndex) const;
  GunData GetGunData() const { return GetGunData(UpgradeLevelIndex()); }
  // The power percent of that level's gun data, without building the record (0 below level 0).
  float GetGunPower(int levelIndex) const;

  int UpgradeLevelIndex() const;
  void SetUpgradeLevelIndex(int value);
  int MaxLevelIndex() const { return static_cast<int>(gunVisualTemplates.size()) - 1; }
  bool CanBeUpgraded() const { return UpgradeLevelIndex() < MaxLevelIndex(); }
  int UpgradedCount() const;

  void UpgradeCollectionLevel();
  void DowngradeCollectionLevel();
  void ForceSetUpgradeLevelIndex(int levelIndex);

  engine::Event<GunDataCollection&, int> OnUpgraded;

 private:
  bool _isInitialized = false;
  GunType _gunType = GunType::None;
  std::string _key;
  std::string _savePrefKey;
  int _upgradeStartIndex = 0;
  std::vector<float> _powerPerLevel;
  std::vector<float> _ratePerLevel;
  std::vector<float> _rangePerLevel;
  std::vector<int> _deflectCountPerLevel;
};

}  // namespace game
