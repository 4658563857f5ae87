#pragma once
// AudioManager: plays the game's sound effects by SoundID on pooled AudioSourceManagers.
//
// - Initialize(): enters every clip entry under its SoundID (a second entry for one identifier is a
//   configuration error: logged, the first is kept), creates the pool (collectionCheck,
//   defaultCapacity, maxCapacity waiting sources; each a spawn of audioSourceManagerTemplate under this
//   object) and makes one source at once.
// - PlaySound(id, dominate, pitch, isLoop): the entry's haptic preset runs first, always (without
//   dominating). The sound itself plays only when sound is on, the entry is enabled and `dominate` is
//   true, and at least MinSoundInterval seconds of game time passed since the entry last played.
// - StopSound(id): releases the first source under this object that plays `id`.
// - IsSoundEnabled: the stored "IsSoundEnabled" (1 = on, the default). Switching it through
//   SetIsSoundEnabled reaches the live manager at once: off stops the music and every effect still
//   sounding, on starts the music again.
// - Music: musicClip loops at musicVolume on its own source (not one of the pool's) from Initialize
//   on, in the menu and through the run, whenever sound is on. No clip, no music.
// - A request for an identifier without an entry, or before Initialize, logs a warning and plays
//   nothing.
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/scene/Template.h"
#include "game/core/config/Singleton.h"
#include "game/feedback/AudioConfigs.h"
#include "game/feedback/AudioSourceManager.h"

namespace game {

class AudioManager final : public Singleton<AudioManager> {
 public:
  std::shared_ptr<AudioConfigs> audioConfigs;
  engine::Template<AudioSourceManager> audioSourceManagerTemplate;
  engine::Ref<AudioSourceManager> currentAudioSourceManager;
  bool collectionCheck = true;
  int defaultCapacity = 10;
  int maxCapacity = 20;
  engine::AudioClipPtr musicClip;
  float musicVolume = 0.2f;

  bool IsInitialized() const { return _isInitialized; }
  bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }
  static bool IsSoundEnabled();
  static void SetIsSoundEnabled(bool enabled);

  void Initialize();
  void ApplyRemoteConfigs(const engine::RemoteConfig& source = engine::RemoteConfig::Main());

  static void PlaySound(SoundID soundID, bool dominate, float pitch = 1.f, bool isLoop = false);
  static void StopSound(SoundID soundID);

  bool IsMusicPlaying() const;

  const AudioClipData* FindClipData(SoundID soundID) const;
  const AudioSourceManager::Pool* SourcePool() const { return _pool.get(); }

  void OnDestroyed() override;

 private:
  void Play(SoundID soundID, bool dominate, float pitch, bool isLoop);
  void Stop(SoundID soundID);
  AudioSourceManager* CreateSource();
  AudioSourceManager* TakeSource();
  void ApplySoundSwitch(bool enabled);
  void RefreshMusic(bool enabled);

  bool _isInitialized = false;
  bool _isRemoteConfigApplied = false;
  std::unique_ptr<AudioSourceManager::Pool> _pool;
  engine::Ref<engine::AudioSource> _musicSource;
  std::map<SoundID, AudioClipData*> idAssetPairs;
  // Lets the pool tell a live source from one destroyed with its object.
  std::unordered_map<AudioSourceManager*, engine::Ref<AudioSourceManager>> _sources;
};

}  // namespace game
