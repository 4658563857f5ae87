#pragma once
// HapticManager: plays the haptics library's presets, honouring the player's vibration setting and
// a minimum interval between haptics.
//
// - DoHaptic(preset, dominate): nothing while vibration is off; without `dominate`, nothing when
//   fewer than minHapticInterval seconds of game time passed since the last haptic; otherwise the
//   preset plays and the time is remembered. The first haptic of a run is never held back.
// - IsVibrationEnabled: the stored "IsVibrationEnabled" (1 = on, the default). Writing a different
//   value stores it and switches the haptics library; writing the current value touches nothing.
#include <limits>

#include "engine/haptics/Haptics.h"
#include "game/core/config/Singleton.h"

namespace game {

using HapticPreset = engine::HapticPreset;

class HapticManager final : public Singleton<HapticManager> {
 public:
  float minHapticInterval = 0.1f;

  static bool IsVibrationEnabled();
  static void SetIsVibrationEnabled(bool enabled);

  static void DoHaptic(HapticPreset preset, bool dominate);

 private:
  void Play(HapticPreset preset, bool dominate);
  double _lastHapticTime = std::numeric_limits<double>::lowest();
};

}  // namespace game
