#pragma once
// AudioSource: a component that plays one clip at a time through the AudioDevice.
//
// - clip, volume (0..1), pitch (playback rate, 1 = normal, clamped to 0.1..8) and loop are public
//   fields; a volume change reaches the playing voice on the next frame (or at once through
//   SetVolume).
// - Play() restarts the clip from its beginning; Stop() stops it.
// - IsPlaying(): a looping source plays until Stop; a non-looping one stops being "playing" once
//   clip length / pitch seconds passed on the unscaled clock (engine::Time), on every backend, so
//   game logic runs the same headless.
// - Disabling or destroying the component stops its sound.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float value);
  // Seconds since Play on the unscaled clock (0 when not playing).
  double PlaybackTime() const;

  void Update() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  VoiceId voice_ = kNoVoice;
  bool playing_ = false;
  bool playingLoop_ = false;
  double startTime_ = 0.0;
  double endTime_ = 0.0;
  float appliedVolume_ = 1.f;
};

}  // namespace engine
