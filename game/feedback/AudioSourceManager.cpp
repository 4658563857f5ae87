/*
 * Plays one sound at a time on its audio source and hands itself back to its pool afterwards.
 * One-shot sounds come back through a timer; looping ones stay out until ReleaseAudioSource is
 * called. StopSound only silences the source.
 */
#include "game/feedback/AudioSourceManager.h"

namespace game {

void AudioSourceManager::OnCreate() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) audioSource = sceneObject().AddComponent<engine::AudioSource>();
}

void AudioSourceManager::PlaySound(SoundID soundID, const engine::AudioClipPtr& clip, float volume, float pitch,
                                   bool isLoop) {
  _isInPool = false;
  if (_releaseTimer) engine::Timers::Of(scene()).Cancel(_releaseTimer);
  _releaseTimer = {};
  currentSoundID = soundID;
  audioSource->pitch = pitch;
  audioSource->volume = volume;
  audioSource->clip = clip;
  audioSource->loop = isLoop;
  audioSource->Play();
  if (!isLoop) {
    const float length = clip ? clip->LengthSeconds() : 0.f;
    _releaseTimer = engine::Timers::Of(scene()).After(this, length, [this] {
      // The timer has just fired, so its handle is emptied first; otherwise ReleaseAudioSource
      // would try to cancel it.
      _releaseTimer = {};
      ReleaseAudioSource();
    });
  }
}

void AudioSourceManager::StopSound() {
  if (audioSource) audioSource->Stop();
}

void AudioSourceManager::ReleaseAudioSource() {
  if (_isInPool) return;
  if (_releaseTimer) engine::Timers::Of(scene()).Cancel(_releaseTimer);
  _releaseTimer = {};
  if (audioSource) {
    audioSource->Stop();
    audioSource->pitch = 1.f;
    audioSource->volume = 1.f;
    audioSource->clip = nullptr;
    audioSource->loop = false;
  }
  currentSoundID = SoundID::None;
  _isInPool = true;
  // A pool that refuses the object leaves it marked as out, so a later release can try again.
  if (_assignedPool && !_assignedPool->Release(this)) _isInPool = false;
}

}  // namespace game
