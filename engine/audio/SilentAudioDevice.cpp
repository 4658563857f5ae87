#include "engine/audio/SilentAudioDevice.h"

#include <atomic>

namespace engine {

VoiceId NextVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next++;
}

VoiceId SilentAudioDevice::Play(const AudioClipPtr& clip, float /*volume*/, float /*pitch*/, bool /*loop*/) {
  if (!clip || clip->Empty()) return kNoVoice;
  VoiceId id = NextVoiceId();
  voices_.insert(id);
  ++plays_;
  return id;
}

}  // namespace engine
