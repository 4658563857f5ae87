#pragma once
// AudioDevice: the sound output the audio sources play through.
//
// Backends:
// - the mixer backend (SDL2_mixer) when a device opens: clips become mixer chunks converted to the
//   device format, channels are allocated as needed, pitch is a resampled copy of the chunk cached per
//   clip and pitch bucket, volume is per channel;
// - the silent backend otherwise (or when asked for): it plays nothing but keeps the same voice
//   bookkeeping, so game logic behaves the same with and without sound.
//
// Open(mode) picks the backend once and logs exactly one line saying which and why; later calls
// return the open device. Get() returns the open device, opening the silent one if none is.
// Close() shuts it down (tests, the end of a run). After a failed open no mixer call is made.
// SDL_AUDIODRIVER=dummy gives a real mixer without a sound card; =disk writes the mix to
// $SDL_DISKAUDIOFILE.
//
// Voices are identified by a serial that is never reused, so a stale handle is harmless.
// The device does not time voices on the game clock: AudioSource does that itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioMode { Silent, Device };

using VoiceId = std::uint64_t;  // 0: no voice
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  static AudioDevice& Open(AudioMode mode = AudioMode::Device);
  static AudioDevice& Get();
  static bool IsOpen();
  static void Close();

  virtual bool IsSilent() const = 0;
  // Why this backend was chosen ("device opened: ...", "no sound card: ...", "headless").
  virtual const std::string& Description() const = 0;

  // Starts the clip; pitch is the playback rate (clamped to 0.1..8), volume 0..1.
  // Returns kNoVoice when nothing could start (empty clip, no free channel).
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void StopAll() = 0;
  // Voices started and not yet stopped by a Stop call (the silent backend cannot tell when a clip
  // would have ended, so it counts until stopped).
  virtual int ActiveVoices() const = 0;
  // Every Play that returned a voice since the device opened.
  virtual std::uint64_t PlayCount() const = 0;

  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 8.f;
  static float ClampPitch(float pitch);
  static float ClampVolume(float volume);
};

}  // namespace engine
