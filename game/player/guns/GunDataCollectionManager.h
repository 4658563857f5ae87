#pragma once
// GunDataCollectionManager: the gun collections by GunType. Initialize() sets up the main gun from
// the live GameConfigs' MainGun*PerLevel tables (upgrade start index 0); a type already in the table
// is kept. Asking for a type without a collection logs an error and answers an invalid record.
#include <map>

#include "engine/scene/Component.h"
#include "game/player/guns/GunDataCollection.h"

namespace game {

class GunDataCollectionManager final : public engine::Component {
 public:
  GunDataCollection mainGunDataCollection;

  bool IsInitialized() const { return _isInitialized; }
  void Initialize();

  // Null for a type without a collection.
  GunDataCollection* GetGunCollection(GunType gunType);
  GunData GetGunData(GunType gunType, int levelIndex);
  GunData GetGunData(GunType gunType);

 private:
  bool _isInitialized = false;
  std::map<GunType, GunDataCollection*> _gunTypeCollectionTable;
};

}  // namespace game
