/*
 * Forwards one cue to the audio and haptic managers, passing the same `dominate` to both.
 */
#include "game/feedback/FeelingsManager.h"

#include "game/feedback/AudioManager.h"

namespace game {

void FeelingsManager::Reaction(SoundID soundID, HapticPreset preset, bool dominate) {
  AudioManager::PlaySound(soundID, dominate, 1.f, false);
  HapticManager::DoHaptic(preset, dominate);
}

}  // namespace game
