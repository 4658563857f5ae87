/*
 * Sets up the main gun's collection from the config tables and finds collections by gun type.
 * Initialize has to run before the lookups, which otherwise find no main gun.
 */
#include "game/player/guns/GunDataCollectionManager.h"

#include "engine/core/Log.h"
#include "game/core/config/GameConfigs.h"

namespace game {

void GunDataCollectionManager::Initialize() {
  const GameConfigs& c = GameConfigs::Instance();
  mainGunDataCollection.Initialize(GunType::Main, c.MainGunPowerPercentPerLevel, c.MainGunRatePercentPerLevel,
                                   c.MainGunRangePercentPerLevel, c.MainGunDeflectCountPerLevel, 0);
  // The table holds a pointer, so upgrades made on the collection show through it. A repeated
  // Initialize refills the collection but keeps this entry.
  _gunTypeCollectionTable.try_emplace(GunType::Main, &mainGunDataCollection);
  _isInitialized = true;
}

GunDataCollection* GunDataCollectionManager::GetGunCollection(GunType gunType) {
  const auto it = _gunTypeCollectionTable.find(gunType);
  return it == _gunTypeCollectionTable.end() ? nullptr : it->second;
}

GunData GunDataCollectionManager::GetGunData(GunType gunType, int levelIndex) {
  if (GunDataCollection* collection = GetGunCollection(gunType)) return collection->GetGunData(levelIndex);
  engine::LogError(engine::Str("GunDataCollectionManager: no gun collection of type ", GunTypeName(gunType)));
  return GunData(gunType, -1, {}, 0.f, 0.f, 0.f, 0);
}

GunData GunDataCollectionManager::GetGunData(GunType gunType) {
  if (GunDataCollection* collection = GetGunCollection(gunType)) return collection->GetGunData();
  // Level -1 is a placeholder: with no collection found, the call ends in the logged error and an
  // invalid record.
  return GetGunData(gunType, -1);
}

}  // namespace game
