/*
 * Each call to Current checks one shared function slot and reads the preferences only while that
 * slot is empty, so no value is cached.
 */
#include "game/gates/MathGateLimitIndex.h"

#include "engine/prefs/Prefs.h"
#include "game/core/config/PlayerPrefKeys.h"

namespace game {

std::function<int()>& MathGateLimitIndex::Source() {
  static std::function<int()> source;
  return source;
}

int MathGateLimitIndex::Current() {
  if (const auto& source = Source()) return source();
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::MathGateLimitIndex, 0);
}

}  // namespace game
