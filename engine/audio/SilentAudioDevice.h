#pragma once
// SilentAudioDevice: the backend when no sound device is open. It plays nothing but hands out
// voices and counts them as a mixer would, so everything above it behaves the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(std::string description) : description_(std::move(description)) {}

  bool IsSilent() const override { return true; }
  const std::string& Description() const override { return description_; }
  VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId /*voice*/, float /*volume*/) override {}
  void StopAll() override { voices_.clear(); }
  int ActiveVoices() const override { return static_cast<int>(voices_.size()); }
  std::uint64_t PlayCount() const override { return plays_; }

 private:
  std::string description_;
  std::vector<VoiceId> voices_;  // unordered; kept, not freed, so a steady play/stop allocates nothing
  std::uint64_t plays_ = 0;
};

// Voice serials shared by every backend, so a handle from a closed device never matches a new one.
VoiceId NextVoiceId();

}  // namespace engine
