#pragma once
// Shared by the audio tests: a device closed before and after each test, a chosen SDL driver, and
// clips of an exact length.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"

namespace audio_test {

// Sets SDL_AUDIODRIVER (and the disk driver's file) for its lifetime; closes the device both ends.
class DriverScope {
 public:
  explicit DriverScope(const char* driver, const std::string& diskFile = {}) {
    engine::AudioDevice::Close();
    Save("SDL_AUDIODRIVER", driver_);
    Save("SDL_DISKAUDIOFILE", file_);
    if (driver) setenv("SDL_AUDIODRIVER", driver, 1);
    if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
  }
  ~DriverScope() {
    engine::AudioDevice::Close();
    Restore("SDL_AUDIODRIVER", driver_);
    Restore("SDL_DISKAUDIOFILE", file_);
  }
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  static void Save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) setenv(name, slot->c_str(), 1);
    else unsetenv(name);
  }
  std::optional<std::string> driver_, file_;
};

// A full-scale square wave with no envelope: every sample is loud, so its length shows in a mix.
inline engine::AudioClipPtr SquareClip(float seconds, float hz = 441.f) {
  engine::audio::Tone t;
  t.wave = engine::audio::Waveform::Square;
  t.startHz = t.endHz = hz;
  t.duration = seconds;
  t.envelope = {0.f, 0.f, 1.f, 0.f};
  t.volume = 0.5f;
  return engine::audio::Synth::Make("square", t);
}

}  // namespace audio_test
