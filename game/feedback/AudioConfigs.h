#pragma once
// AudioConfigs: the sound effects' tuning asset: one AudioClipData per SoundID, the pitch range and
// the minimum interval between two plays of the same sound.
//
// Remote binding (ApplyRemoteConfig): each clip entry in order with its sound's name as prefix
// ("HitObstacleEnabled", "HitObstacleVolume"; EnableRandomPitch has no prefix), then the asset's own
// fields. GlobalVolume and EnableRandomPitch are tuning that playback does not read.
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/haptics/Haptics.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/FieldTable.h"
#include "game/feedback/SoundID.h"

namespace game {

class AudioClipData {
 public:
  bool Enabled = true;
  game::SoundID SoundID = game::SoundID::None;
  engine::AudioClipPtr Clip;
  engine::HapticPreset hapticPreset = engine::HapticPreset::None;
  float Volume = 1.f;
  bool EnableRandomPitch = false;

  // Game time of the last play; the lowest float until the first.
  float LastPlayTime() const { return _lastPlayTime; }
  void UpdateLastPlayTime();

  static const FieldTable<AudioClipData>& Fields();

 private:
  float _lastPlayTime = std::numeric_limits<float>::lowest();
};

class AudioConfigs {
 public:
  std::vector<AudioClipData> AudioClipDatas;
  float GlobalVolume = 1.f;
  engine::vec2 RandomPitchRange{1.f, 1.f};
  float MinSoundInterval = 0.1f;

  // Uniform between the two components of RandomPitchRange.
  float GetPitchValueRandomized() const;
  void ApplyRemoteConfig(const engine::RemoteConfig& source = engine::RemoteConfig::Main());

  static const FieldTable<AudioConfigs>& Fields();
};

}  // namespace game
