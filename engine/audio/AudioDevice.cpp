/*
 * Owns the process's single output device and decides which backend it is. Open tries the mixer
 * when sound is asked for and falls back to the silent device, keeping the reason. Get opens the
 * silent one if nothing is open, so Open(AudioMode::Device) has to come before the first Get: an
 * open device is returned whatever mode is asked for later, until Close.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Current() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}
}  // namespace

AudioDevice& AudioDevice::Open(AudioMode mode) {
  auto& device = Current();
  if (device) return *device;
  if (mode == AudioMode::Device) {
    std::string whyNot;
    if (auto mixer = MixerAudioDevice::TryOpen(whyNot)) {
      LogInfo(Str("audio: ", mixer->Description()));
      device = std::move(mixer);
      return *device;
    }
    device = std::make_unique<SilentAudioDevice>(whyNot);
    LogWarning(Str("audio: silent (", whyNot, ")"));
    return *device;
  }
  device = std::make_unique<SilentAudioDevice>("sound not requested");
  LogInfo("audio: silent (sound not requested)");
  return *device;
}

AudioDevice& AudioDevice::Get() {
  auto& device = Current();
  return device ? *device : Open(AudioMode::Silent);
}

bool AudioDevice::IsOpen() { return Current() != nullptr; }

void AudioDevice::Close() { Current().reset(); }

float AudioDevice::ClampPitch(float pitch) {
  // std::clamp would pass NaN through; any non-finite pitch becomes normal speed, and a non-finite
  // volume below becomes 0.
  if (!std::isfinite(pitch)) return 1.f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioDevice::ClampVolume(float volume) {
  if (!std::isfinite(volume)) return 0.f;
  return std::clamp(volume, 0.f, 1.f);
}

}  // namespace engine
