#include "game/feedback/AudioManager.h"

#include <gtest/gtest.h>

#include "content/scene/CoreObjects.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/feedback/FeelingsManager.h"
#include "game/feedback/HapticManager.h"
#include "tests/game/GameFixture.h"

using game::AudioManager;
using game::SoundID;
using engine::HapticPreset;

namespace {

// Sets up both managers with three known sounds. AudioManager is left uninitialized so that a test
// can change clips, switches or music first.
class Sounds : public game_testing::GameFixture {
 protected:
  Sounds() {
    // The device is opened before anything that plays through it is created, and closed only after
    // the scene is destroyed.
    engine::AudioDevice::Open(engine::AudioMode::Silent);
    auto configs = std::make_shared<game::AudioConfigs>();
    configs->MinSoundInterval = 0.1f;
    Add(*configs, SoundID::HitGate, HapticPreset::MediumImpact, 0.2f);
    Add(*configs, SoundID::Shoot, HapticPreset::None, 0.2f);
    Add(*configs, SoundID::Success, HapticPreset::Success, 0.5f);
    engine::Scene::BuildScope scope(scene);
    audio = scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    audio->audioConfigs = configs;
    audio->audioSourceManagerTemplate = content::AudioSourceManagerTemplate();
    hapticManager = scene.CreateObject("HapticManager")->AddComponent<game::HapticManager>();
    // No minimum gap between haptics, so the sound tests can count them without any being held
    // back.
    hapticManager->minHapticInterval = 0.f;
  }
  ~Sounds() override {
    // The sources live in the scene and must go while the device is still open.
    scene.DestroyAll();
    engine::AudioDevice::Close();
  }
  // Makes a tone of the given length, named after its sound, as the clip. Entries keep the order
  // of the calls, which puts HitGate at index 0.
  static void Add(game::AudioConfigs& configs, SoundID id, HapticPreset preset, float seconds) {
    game::AudioClipData data;
    data.SoundID = id;
    data.hapticPreset = preset;
    engine::audio::Tone tone;
    tone.duration = seconds;
    data.Clip = engine::audio::Synth::Make(std::string(game::ToString(id)), tone);
    configs.AudioClipDatas.push_back(data);
  }
  // A running total, which is why the tests compare it with a value taken beforehand.
  std::uint64_t Plays() { return engine::AudioDevice::Get().PlayCount(); }
  std::size_t Playing() { return audio->SourcePool()->CountActive(); }

  AudioManager* audio = nullptr;
  game::HapticManager* hapticManager = nullptr;
};

TEST_F(Sounds, InitialiseMakesOneWaitingSource) {
  audio->Initialize();
  EXPECT_TRUE(audio->IsInitialized());
  EXPECT_EQ(audio->SourcePool()->CountAll(), 1u);
  EXPECT_EQ(audio->SourcePool()->CountInactive(), 1u);
}

// With an interval of 0.1 s, the request at 0.05 s is dropped and the one at exactly 0.1 s plays.
// That also shows that a dropped request does not restart the interval, since the third comes only
// 0.05 s after it.
TEST_F(Sounds, ARepeatWithinTheIntervalIsDroppedButItsHapticRuns) {
  audio->Initialize();
  const auto before = Plays();
  AudioManager::PlaySound(SoundID::HitGate, true);
  Step(3);  // 0.05 s
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_EQ(Plays() - before, 1u);
  EXPECT_EQ(haptics().CountOf(HapticPreset::MediumImpact), 2u);
  Step(3);  // 0.1 s after the first
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_EQ(Plays() - before, 2u);
}

TEST_F(Sounds, OnlyADominatingRequestPlaysAndTheSwitchesHoldItBack) {
  audio->Initialize();
  const auto before = Plays();
  AudioManager::PlaySound(SoundID::HitGate, false);
  EXPECT_EQ(Plays(), before);
  EXPECT_EQ(haptics().CountOf(HapticPreset::MediumImpact), 1u);

  AudioManager::SetIsSoundEnabled(false);
  // The fallback of -1 tells a stored 0 apart from a setting that was not written.
  EXPECT_EQ(prefs().GetInt(game::PlayerPrefKeys::IsSoundEnabled, -1), 0);
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_EQ(Plays(), before);
  EXPECT_EQ(haptics().CountOf(HapticPreset::MediumImpact), 2u);  // the haptic still runs
  // Sound goes back on so that the entry's own switch is the one thing left to stop the next
  // request.
  AudioManager::SetIsSoundEnabled(true);

  audio->audioConfigs->AudioClipDatas[0].Enabled = false;
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_EQ(Plays(), before);
}

TEST_F(Sounds, SourcesReturnAfterTheirClipAndLoopsHoldTheirsUntilStopped) {
  audio->Initialize();
  // The last argument makes the clip loop, so this source stays taken although its clip is also
  // 0.2 s long.
  AudioManager::PlaySound(SoundID::Shoot, true, 1.f, true);
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_EQ(Playing(), 2u);
  EXPECT_EQ(audio->currentAudioSourceManager->currentSoundID, SoundID::HitGate);
  Step(30);  // 0.5 s: the 0.2 s clip is done
  EXPECT_EQ(Playing(), 1u);
  // The finished HitGate source is already back in the pool, so this stop must not take the
  // looping sound's source with it.
  AudioManager::StopSound(SoundID::HitGate);  // nothing of it plays any more
  EXPECT_EQ(Playing(), 1u);
  AudioManager::StopSound(SoundID::Shoot);
  EXPECT_EQ(Playing(), 0u);
  // Two sounds at once made the pool grow from one source to two, and both are kept after they
  // stop.
  EXPECT_EQ(audio->SourcePool()->CountAll(), 2u);
}

TEST_F(Sounds, AnEarlyStopDoesNotCutTheNextSoundOfTheSameSource) {
  audio->Initialize();
  AudioManager::PlaySound(SoundID::Success, true);  // 0.5 s clip
  AudioManager::StopSound(SoundID::Success);
  Step(12);  // 0.2 s
  // The stopped clip would have ended at 0.5 s. The loop starts at 0.2 s on the returned source,
  // and the 30 frames below run to 0.7 s, so a leftover return from the first clip would silence
  // it.
  AudioManager::PlaySound(SoundID::Shoot, true, 1.f, true);
  auto* source = audio->currentAudioSourceManager.Get();
  Step(30);  // past where the stopped clip would have ended
  EXPECT_EQ(source->currentSoundID, SoundID::Shoot);
  EXPECT_TRUE(source->audioSource->IsPlaying());
}

TEST_F(Sounds, UnknownSoundsAndDuplicateEntriesAreReported) {
  audio->audioConfigs->AudioClipDatas.push_back(audio->audioConfigs->AudioClipDatas[0]);
  // Only the copy gets the lower volume, so finding 1 below proves that the first of two entries
  // wins.
  audio->audioConfigs->AudioClipDatas.back().Volume = 0.3f;
  audio->Initialize();
  EXPECT_TRUE(log.Contains("a second clip entry for HitGate", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(audio->FindClipData(SoundID::HitGate)->Volume, 1.f);
  // No entry was added for Break, so the request ends in a warning and not in a failure.
  AudioManager::PlaySound(SoundID::Break, true);
  EXPECT_TRUE(log.Contains("no clip entry for Break", engine::LogLevel::Warning));
}

TEST_F(Sounds, RemoteValuesAreBoundPerSound) {
  // A key is the sound's name followed by the field it sets, so one entry's volume and another's
  // switch can change separately.
  Remote(R"({"HitGateVolume": 0.4, "ShootEnabled": false})");
  audio->Initialize();
  audio->ApplyRemoteConfigs();
  EXPECT_TRUE(audio->IsRemoteConfigApplied());
  EXPECT_FLOAT_EQ(audio->FindClipData(SoundID::HitGate)->Volume, 0.4f);
  EXPECT_FALSE(audio->FindClipData(SoundID::Shoot)->Enabled);
  // Playing shows that the remote volume reaches the source as well as the entry.
  AudioManager::PlaySound(SoundID::HitGate, true);
  EXPECT_FLOAT_EQ(audio->currentAudioSourceManager->audioSource->volume, 0.4f);
}

TEST_F(Sounds, HapticsHonourTheSettingTheIntervalAndDominate) {
  hapticManager->minHapticInterval = 0.15f;
  game::HapticManager::DoHaptic(HapticPreset::LightImpact, false);  // the first of a run is never held back
  // 0.05 s is inside the 0.15 s gap, so the next light haptic is dropped; the heavy one gets
  // through because it dominates.
  Step(3);
  game::HapticManager::DoHaptic(HapticPreset::LightImpact, false);
  game::HapticManager::DoHaptic(HapticPreset::HeavyImpact, true);
  EXPECT_EQ(haptics().Played(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::HeavyImpact}));

  game::HapticManager::SetIsVibrationEnabled(true);  // already on: the library is not touched
  EXPECT_EQ(haptics().SetEnabledCalls(), 0);
  game::HapticManager::SetIsVibrationEnabled(false);
  EXPECT_EQ(haptics().SetEnabledCalls(), 1);
  EXPECT_FALSE(engine::Haptics::Get().IsEnabled());
  EXPECT_EQ(prefs().GetInt(game::PlayerPrefKeys::IsVibrationEnabled, -1), 0);
  // Dominating beats the interval but not the setting, so the count stays at the two from before.
  game::HapticManager::DoHaptic(HapticPreset::HeavyImpact, true);
  EXPECT_EQ(haptics().PlayCount(), 2u);
}

TEST_F(Sounds, AReactionIsASoundAndAHaptic) {
  audio->Initialize();
  const auto before = Plays();
  // The Shoot entry carries no haptic of its own, so the one counted below comes from the
  // argument.
  game::FeelingsManager::Reaction(SoundID::Shoot, HapticPreset::Warning, true);
  EXPECT_EQ(Plays() - before, 1u);
  EXPECT_EQ(haptics().CountOf(HapticPreset::Warning), 1u);
}

}  // namespace

namespace {

// The music loops from start-up through the menu and the run while sound is on; the sound switch
// stops it with every effect still sounding, and brings it back.
TEST_F(Sounds, MusicLoopsWhileSoundIsOnAndTheSwitchStopsItWithTheEffects) {
  engine::audio::Tone note;
  note.duration = 2.f;
  audio->musicClip = engine::audio::Synth::Make("music", note);
  audio->Initialize();
  EXPECT_TRUE(audio->IsMusicPlaying());
  // 180 frames are 3 s, against a clip of 2 s.
  Step(180);  // past the clip's length: it loops
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(Playing(), 0u);  // the music holds none of the effects' sources

  AudioManager::PlaySound(SoundID::Success, true);
  // Without an effect sounding at this point, the zero expected after the switch would prove
  // nothing.
  ASSERT_EQ(Playing(), 1u);
  AudioManager::SetIsSoundEnabled(false);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_EQ(Playing(), 0u);
  AudioManager::SetIsSoundEnabled(true);
  EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(Sounds, WithSoundOffAtStartNoMusicPlaysAndNoClipMeansNoMusic) {
  engine::audio::Tone note;
  audio->musicClip = engine::audio::Synth::Make("music", note);
  // Switched off before Initialize, so the start itself has to respect the setting; switching on
  // later then starts the music.
  AudioManager::SetIsSoundEnabled(false);
  audio->Initialize();
  EXPECT_FALSE(audio->IsMusicPlaying());
  AudioManager::SetIsSoundEnabled(true);
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->musicClip = nullptr;
  // Off and on again, because it is the switch that starts the music anew, this time without a
  // clip.
  AudioManager::SetIsSoundEnabled(false);
  AudioManager::SetIsSoundEnabled(true);
  EXPECT_FALSE(audio->IsMusicPlaying());
}

}  // namespace
