/*
 * Haptic requests go through the static DoHaptic to the single instance, which holds the time of
 * the last one played; without an instance the request is dropped.
 */
#include "game/feedback/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/PlayerPrefKeys.h"

namespace game {

bool HapticManager::IsVibrationEnabled() {
  // Only a stored 1 counts as on; any other number reads as off.
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::IsVibrationEnabled, 1) == 1;
}

void HapticManager::SetIsVibrationEnabled(bool enabled) {
  if (enabled == IsVibrationEnabled()) return;
  auto& prefs = engine::Prefs::Main();
  if (!prefs.SetInt(PlayerPrefKeys::IsVibrationEnabled, enabled ? 1 : 0))
    engine::LogError(engine::Str("the vibration setting could not be stored: ", prefs.LastError()));
  engine::Haptics::Get().SetEnabled(enabled);
}

void HapticManager::DoHaptic(HapticPreset preset, bool dominate) {
  if (HapticManager* manager = Instance()) manager->Play(preset, dominate);
}

void HapticManager::Play(HapticPreset preset, bool dominate) {
  if (!IsVibrationEnabled()) return;
  const double now = engine::Time::GameTime();
  // With an interval of 0.1, a request 0.05 seconds after the last haptic is dropped. Dropped
  // requests do not update _lastHapticTime, so they never lengthen the wait.
  if (!dominate && now - _lastHapticTime < static_cast<double>(minHapticInterval)) return;
  engine::Haptics::Get().Play(preset);
  _lastHapticTime = now;
}

}  // namespace game
