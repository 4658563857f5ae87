#pragma once
// FeelingsManager: a sound and a haptic together (the sound first).
#include "game/core/config/Singleton.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundID.h"

namespace game {

class FeelingsManager final : public Singleton<FeelingsManager> {
 public:
  // PlaySound(soundID, dominate, pitch 1, no loop), then DoHaptic(preset, dominate).
  static void Reaction(SoundID soundID, HapticPreset preset, bool dominate);
};

}  // namespace game
