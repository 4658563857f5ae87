#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
  Stop();
  if (!clip || clip->Empty()) return;
  const float rate = AudioDevice::ClampPitch(pitch);
  appliedVolume_ = volume;
  voice_ = AudioDevice::Get().Play(clip, volume, rate, loop);
  // Logic keeps time even when the device found no channel: the sound "plays" for its length.
  playing_ = true;
  playingLoop_ = loop;
  startTime_ = Time::UnscaledTime();
  endTime_ = startTime_ + static_cast<double>(clip->LengthSeconds()) / rate;
}

void AudioSource::Stop() {
  if (voice_ != kNoVoice && AudioDevice::IsOpen()) AudioDevice::Get().Stop(voice_);
  voice_ = kNoVoice;
  playing_ = false;
}

bool AudioSource::IsPlaying() const { return playing_ && (playingLoop_ || Time::UnscaledTime() < endTime_); }

void AudioSource::SetVolume(float value) {
  volume = value;
  appliedVolume_ = value;
  if (voice_ != kNoVoice && AudioDevice::IsOpen()) AudioDevice::Get().SetVolume(voice_, value);
}

double AudioSource::PlaybackTime() const { return IsPlaying() ? Time::UnscaledTime() - startTime_ : 0.0; }

void AudioSource::Update() {
  if (!playing_) return;
  if (!IsPlaying()) {
    Stop();  // frees the channel even if the device's clock ran a little behind the game's
    return;
  }
  if (volume != appliedVolume_) SetVolume(volume);
}

void AudioSource::OnDisabled() { Stop(); }
void AudioSource::OnDestroyed() { Stop(); }

}  // namespace engine
