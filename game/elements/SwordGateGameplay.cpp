/*
 * Keeps two replaceable callbacks in function-local statics, created on first use and shared by
 * all callers. Their accessors return references, so assigning to the result installs an answerer.
 */
#include "game/elements/SwordGateGameplay.h"

#include "game/player/guns/GunData.h"

namespace game {

std::function<GunDataCollectionManager*()>& SwordGateGameplay::GunDataCollectionManagerSource() {
  static std::function<game::GunDataCollectionManager*()> source;
  return source;
}

std::function<float(const GunData&)>& SwordGateGameplay::FinalDamageSource() {
  static std::function<float(const GunData&)> source;
  return source;
}

GunDataCollectionManager* SwordGateGameplay::GunDataManager() {
  const auto& source = GunDataCollectionManagerSource();
  // Calling an empty std::function would throw, so it is tested first.
  return source ? source() : nullptr;
}

float SwordGateGameplay::GetFinalDamageIfEquippedGunData(const GunData& gunData) {
  if (const auto& source = FinalDamageSource()) return source(gunData);
  return gunData.powerDamage;
}

}  // namespace game
