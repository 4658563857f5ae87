#pragma once
// AudioSourceManager: one pooled sound player (an object with an engine::AudioSource) of the audio
// manager.
//
// - PlaySound records the sound, sets pitch, volume, clip and loop on the source and plays; a sound
//   that does not loop releases the source after the clip's length in seconds of game time.
// - ReleaseAudioSource stops the source, resets it (no sound, pitch 1, volume 1, no clip, no loop)
//   and returns it to its pool. Releasing twice, or a pending release after the source was released
//   and played again, does nothing: the pending release is cancelled whenever the source is reused.
// - A destroyed source is not handed back to the pool (the pool never holds a dead object).
#include "engine/audio/AudioSource.h"
#include "engine/pool/ObjectPool.h"
#include "engine/timer/Timers.h"
#include "game/feedback/SoundID.h"

namespace game {

class AudioSourceManager final : public engine::Component {
 public:
  using Pool = engine::ObjectPool<AudioSourceManager>;

  engine::AudioSource* audioSource = nullptr;  // on the same object, set by the template
  SoundID currentSoundID = SoundID::None;

  Pool* AssignedPool() const { return _assignedPool; }
  void SetPool(Pool* pool) { _assignedPool = pool; }
  bool IsWaitingInPool() const { return _isInPool; }

  void PlaySound(SoundID soundID, const engine::AudioClipPtr& clip, float volume, float pitch, bool isLoop);
  void StopSound();
  void ReleaseAudioSource();

  void OnCreate() override;

 private:
  Pool* _assignedPool = nullptr;
  engine::TimerHandle _releaseTimer;
  bool _isInPool = false;
};

}  // namespace game
