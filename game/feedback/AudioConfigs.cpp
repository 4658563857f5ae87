/*
 * Describes the sound settings as field tables, applies remote values to them and supplies a
 * random pitch and a last-play time stamp. The clip entries and the shared settings are separate
 * instances, each with its own table.
 */
#include "game/feedback/AudioConfigs.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/config/RemoteConfigHelper.h"

namespace game {

void AudioClipData::UpdateLastPlayTime() { _lastPlayTime = static_cast<float>(engine::Time::GameTime()); }

const FieldTable<AudioClipData>& AudioClipData::Fields() {
  // Built once, on the first call, and shared by later callers through the reference.
  static const FieldTable<AudioClipData> table = {
      DR_FIELD(AudioClipData, Enabled, kNamePrefixRemoteConfig),
      FieldInfo<AudioClipData>{"SoundID", OtherField{"SoundID"}},
      FieldInfo<AudioClipData>{"Clip", OtherField{"AudioClip"}},
      FieldInfo<AudioClipData>{"hapticPreset", OtherField{"HapticPreset"}},
      DR_FIELD(AudioClipData, Volume, kNamePrefixRemoteConfig),
      DR_FIELD(AudioClipData, EnableRandomPitch),
  };
  return table;
}

float AudioConfigs::GetPitchValueRandomized() const {
  // The two ends may be stored in either order: (1.1, 0.9) still draws between 0.9 and 1.1.
  const float low = std::min(RandomPitchRange.x, RandomPitchRange.y);
  const float high = std::max(RandomPitchRange.x, RandomPitchRange.y);
  return engine::Random::Global().Range(low, high);
}

void AudioConfigs::ApplyRemoteConfig(const engine::RemoteConfig& source) {
  // Each clip is applied under the name of its SoundID, which tells the entries apart; the shared
  // settings follow without a name.
  for (AudioClipData& entry : AudioClipDatas)
    RemoteConfigHelper::ApplyRemoteConfigForInstance(entry, true, ToString(entry.SoundID), source);
  RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, true, {}, source);
}

const FieldTable<AudioConfigs>& AudioConfigs::Fields() {
  static const FieldTable<AudioConfigs> table = {
      FieldInfo<AudioConfigs>{"AudioClipDatas", OtherField{"AudioClipData[]"}},
      DR_FIELD(AudioConfigs, GlobalVolume),
      DR_FIELD(AudioConfigs, RandomPitchRange),
      DR_FIELD(AudioConfigs, MinSoundInterval),
  };
  return table;
}

}  // namespace game
