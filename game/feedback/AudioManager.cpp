/*
 * Keeps a table from sound identifier to clip entry and a pool of players, and turns each request
 * into one pooled player being started. Initialize builds the table and the pool, then starts the
 * music; until it has run, play requests are refused. The table points into the configuration's
 * own entries, which also carry the time of their last play, so the minimum interval is kept per
 * entry. The stored sound setting is read at every request, while a change to it is pushed to the
 * music and the running players.
 */
#include "game/feedback/AudioManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/feedback/HapticManager.h"

namespace game {

bool AudioManager::IsSoundEnabled() { return engine::Prefs::Main().GetInt(PlayerPrefKeys::IsSoundEnabled, 1) == 1; }

// A failed write is only logged; the live manager is switched either way. With no manager yet, the
// stored value is picked up later by Initialize.
void AudioManager::SetIsSoundEnabled(bool enabled) {
  auto& prefs = engine::Prefs::Main();
  if (!prefs.SetInt(PlayerPrefKeys::IsSoundEnabled, enabled ? 1 : 0))
    engine::LogError(engine::Str("the sound setting could not be stored: ", prefs.LastError()));
  if (AudioManager* manager = ExistingInstance()) manager->ApplySoundSwitch(enabled);
}

void AudioManager::ApplySoundSwitch(bool enabled) {
  // Before Initialize there is nothing to switch: its last step reads the stored setting itself.
  if (!_isInitialized) return;
  // The players are children of this object, so the search reaches them. The music plays on a
  // plain AudioSource and is left to RefreshMusic.
  if (!enabled)
    for (AudioSourceManager* source : GetComponentsInChildren<AudioSourceManager>(true))
      if (!source->IsWaitingInPool()) source->ReleaseAudioSource();
  RefreshMusic(enabled);
}

// Can be called repeatedly. The music object is made on the first call that has a clip, even with
// sound off, and again if it was destroyed, since the reference then reads null.
void AudioManager::RefreshMusic(bool enabled) {
  engine::AudioSource* music = _musicSource.Get();
  if (!music && musicClip) {
    engine::SceneObject* object = scene().CreateObject("Music", &sceneObject());
    music = object->AddComponent<engine::AudioSource>();
    _musicSource = music;
  }
  if (!music) return;
  if (!enabled || !musicClip) {
    music->Stop();
    return;
  }
  // Leaves a track that is already running alone, so it does not start over. musicVolume is
  // therefore read only when playback starts.
  if (music->IsPlaying() && music->clip == musicClip) return;
  music->clip = musicClip;
  music->volume = musicVolume;
  music->loop = true;
  music->Play();
}

bool AudioManager::IsMusicPlaying() const {
  const engine::AudioSource* music = _musicSource.Get();
  return music && music->IsPlaying();
}

void AudioManager::Initialize() {
  if (IsDuplicateInstance()) return;
  // The map stores addresses of elements of AudioClipDatas, so that vector must not grow or shrink
  // while the map is in use.
  idAssetPairs.clear();
  if (!audioConfigs) {
    engine::LogError("AudioManager: no audio configuration is set; no sound will play");
    // An empty configuration keeps audioConfigs non-null, which Play relies on when it reads
    // MinSoundInterval.
    audioConfigs = std::make_shared<AudioConfigs>();
  }
  for (AudioClipData& entry : audioConfigs->AudioClipDatas) {
    if (!idAssetPairs.emplace(entry.SoundID, &entry).second)
      engine::LogError(engine::Str("AudioManager: a second clip entry for ", ToString(entry.SoundID),
                                   " is ignored (the first one plays)"));
  }
  AudioSourceManager::Pool::Settings settings;
  settings.create = [this] { return CreateSource(); };
  // The pointer may belong to a player already destroyed with its object, so it serves only as a
  // key; the object is reached through the stored reference.
  settings.onDestroy = [this](AudioSourceManager* source) {
    auto it = _sources.find(source);
    if (it == _sources.end()) return;
    if (AudioSourceManager* live = it->second.Get()) scene().Destroy(&live->sceneObject());
    _sources.erase(it);
  };
  settings.collectionCheck = collectionCheck;
  // Clamped before the cast, as a negative int would become a huge size: -1 gives 0 here, and a
  // maxCapacity of 0 gives 1 below.
  settings.defaultCapacity = static_cast<std::size_t>(std::max(0, defaultCapacity));
  settings.maxSize = static_cast<std::size_t>(std::max(1, maxCapacity));
  _pool = std::make_unique<AudioSourceManager::Pool>(std::move(settings));
  // Taken and handed straight back, so one player is waiting before the first request. This comes
  // after _pool is assigned because CreateSource passes _pool.get() to the new player.
  if (AudioSourceManager* first = TakeSource()) first->ReleaseAudioSource();
  _isInitialized = true;
  RefreshMusic(IsSoundEnabled());
}

void AudioManager::ApplyRemoteConfigs(const engine::RemoteConfig& source) {
  if (audioConfigs) audioConfigs->ApplyRemoteConfig(source);
  // Set even when there is no configuration to change: it records that the call was made, not that
  // a value changed.
  _isRemoteConfigApplied = true;
}

AudioSourceManager* AudioManager::CreateSource() {
  AudioSourceManager* source = nullptr;
  if (audioSourceManagerTemplate) {
    source = engine::Spawn(audioSourceManagerTemplate, &sceneObject());
  } else {
    engine::SceneObject* object = scene().CreateObject("AudioSourceManager", &sceneObject());
    source = object->AddComponent<AudioSourceManager>();
  }
  if (!source) return nullptr;
  source->SetPool(_pool.get());
  _sources[source] = source;
  return source;
}

// Allows one try more than there are waiting players: with 3 waiting and all of them destroyed,
// three tries drop them and the fourth can get a new one. Null means that no player could be had.
AudioSourceManager* AudioManager::TakeSource() {
  if (!_pool) return nullptr;
  // A waiting source may have been destroyed with its object; such a one is dropped, not reused.
  for (std::size_t tries = _pool->CountInactive() + 1; tries-- > 0;) {
    AudioSourceManager* source = _pool->Get();
    if (!source) return nullptr;
    auto it = _sources.find(source);
    if (it != _sources.end() && it->second.Get()) return source;
    if (it != _sources.end()) _sources.erase(it);
  }
  return nullptr;
}

const AudioClipData* AudioManager::FindClipData(SoundID soundID) const {
  auto it = idAssetPairs.find(soundID);
  return it == idAssetPairs.end() ? nullptr : it->second;
}

void AudioManager::PlaySound(SoundID soundID, bool dominate, float pitch, bool isLoop) {
  if (AudioManager* manager = Instance()) manager->Play(soundID, dominate, pitch, isLoop);
}

void AudioManager::StopSound(SoundID soundID) {
  if (AudioManager* manager = Instance()) manager->Stop(soundID);
}

void AudioManager::Play(SoundID soundID, bool dominate, float pitch, bool isLoop) {
  if (!_isInitialized) {
    engine::LogWarning(engine::Str("AudioManager: ", ToString(soundID), " requested before Initialize"));
    return;
  }
  auto it = idAssetPairs.find(soundID);
  if (it == idAssetPairs.end()) {
    engine::LogWarning(engine::Str("AudioManager: no clip entry for ", ToString(soundID)));
    return;
  }
  AudioClipData& entry = *it->second;
  if (entry.hapticPreset != engine::HapticPreset::None) HapticManager::DoHaptic(entry.hapticPreset, false);
  if (!IsSoundEnabled() || !entry.Enabled || !dominate) return;
  // Entry times start at the lowest float, so the first request finds an enormous gap and passes.
  // With an interval of 0.1 and a last play at 5.00, a request at 5.06 is dropped and one at 5.12
  // plays.
  const double sinceLast = engine::Time::GameTime() - static_cast<double>(entry.LastPlayTime());
  if (sinceLast < static_cast<double>(audioConfigs->MinSoundInterval)) return;
  AudioSourceManager* source = TakeSource();
  if (!source) return;
  currentAudioSourceManager = source;
  source->PlaySound(soundID, entry.Clip, entry.Volume, pitch, isLoop);
  // Stamped only once a player has started, so a dropped request does not extend the wait for the
  // next one.
  entry.UpdateLastPlayTime();
}

// Ends one player per call. A sound playing on two players needs two calls; the released one no
// longer carries the identifier, so the second call finds the other.
void AudioManager::Stop(SoundID soundID) {
  for (AudioSourceManager* source : GetComponentsInChildren<AudioSourceManager>(true))
    if (source->currentSoundID == soundID) {
      source->ReleaseAudioSource();
      return;
    }
}

void AudioManager::OnDestroyed() {
  // The pool goes first because its onDestroy callback looks players up in _sources.
  if (_pool) _pool->Clear();
  _pool.reset();
  _sources.clear();
}

}  // namespace game
