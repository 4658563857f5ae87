/*
 * Tracks voices without sound: Play issues a serial, Stop forgets it, and NextVoiceId also serves
 * the mixer backend.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <atomic>

namespace engine {

VoiceId NextVoiceId() {
  // Starts at 1 because 0 is kNoVoice.
  static std::atomic<VoiceId> next{1};
  return next++;
}

VoiceId SilentAudioDevice::Play(const AudioClipPtr& clip, float /*volume*/, float /*pitch*/, bool /*loop*/) {
  if (!clip || clip->Empty()) return kNoVoice;
  VoiceId id = NextVoiceId();
  voices_.push_back(id);
  ++plays_;
  return id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
  const auto it = std::find(voices_.begin(), voices_.end(), voice);
  // Unknown or already stopped voices are ignored.
  if (it == voices_.end()) return;
  *it = voices_.back();
  voices_.pop_back();
}

}  // namespace engine
