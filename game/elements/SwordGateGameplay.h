#pragma once
// SwordGateGameplay: what the sword gates ask of the gameplay controller. The controller installs
// both answerers when it initialises; until it does (tests, tools), the gates and their manager
// find no gun data (they log it once per ask and show nothing) and a level's damage reads as the
// gun data's own power damage.
//
// - GunDataManager(): the controller's gun data, whose main gun gives the gates their
//   highest level, their sword icons and their deflect counts.
// - GetFinalDamageIfEquippedGunData(gunData): the damage the main player would deal with that gun
//   data equipped, all of the level's modifiers included.
#include <functional>

namespace game {

class GunDataCollectionManager;
struct GunData;

struct SwordGateGameplay {
  static std::function<GunDataCollectionManager*()>& GunDataCollectionManagerSource();
  static std::function<float(const GunData&)>& FinalDamageSource();

  static game::GunDataCollectionManager* GunDataManager();
  static float GetFinalDamageIfEquippedGunData(const GunData& gunData);
};

}  // namespace game
