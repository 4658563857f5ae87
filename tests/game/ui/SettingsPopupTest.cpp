// The settings popup and the desktop keys: the switches store their flags through the audio and
// haptic managers (they hold across a restart of the store and are honoured at once), Escape opens
// and closes the popup in the menu and pauses a run behind it, Space starts the level, M switches
// the sound.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class Settings : public ui_testing::InterfaceFixture {};

TEST_F(Settings, TheSwitchesPersistAcrossARestartAndMuteSoundAndVibrationAtOnce) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  Click(*menu->settingsButton);
  ASSERT_TRUE(settings->IsShown());
  EXPECT_TRUE(settings->soundToggle->IsOn());  // the stored defaults
  EXPECT_TRUE(settings->vibrationToggle->IsOn());
  EXPECT_EQ(settings->titleText->GetText(), "Settings");

  Click(*settings->soundToggle);
  Click(*settings->vibrationToggle);
  EXPECT_FALSE(settings->soundToggle->IsOn());
  EXPECT_FALSE(game::AudioManager::IsSoundEnabled());
  EXPECT_FALSE(game::HapticManager::IsVibrationEnabled());
  EXPECT_TRUE(log.Contains("toggle changed: Sound off", engine::LogLevel::Info));

  // Honoured at once: no haptic plays and no sound takes a source.
  haptics().ClearRecord();
  auto* audio = scene.FindFirstOfType<game::AudioManager>();
  audio->currentAudioSourceManager = nullptr;
  Step(10);
  game::HapticManager::DoHaptic(engine::HapticPreset::HeavyImpact, true);
  game::AudioManager::PlaySound(game::SoundID::Success, true);
  EXPECT_TRUE(haptics().Played().empty());
  EXPECT_EQ(audio->currentAudioSourceManager.Get(), nullptr);

  // The store closed and opened again, as at the next start: the popup shows what was stored.
  const auto file = temp.path() / "prefs.sqlite3";
  prefs().Close();
  prefs().Open(file);
  Click(*settings->closeButton);
  EXPECT_FALSE(settings->IsShown());
  Click(*menu->settingsButton);
  EXPECT_FALSE(settings->soundToggle->IsOn());
  EXPECT_FALSE(settings->vibrationToggle->IsOn());
  Click(*settings->soundToggle);
  EXPECT_TRUE(game::AudioManager::IsSoundEnabled());
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);  // no press on the popup reached the game view
}

TEST_F(Settings, EscapeOpensSettingsInTheMenuAndPausesARunWhileRealTimeWaitsGoOn) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(settings->IsShown());
  Key(SDLK_SPACE);  // not a tap while the popup is open
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(settings->IsShown());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

  Key(SDLK_SPACE);
  ASSERT_EQ(game->CurrentGameState(), GameState::Gameplay);
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(settings->IsShown());
  EXPECT_EQ(settings->titleText->GetText(), "Paused");
  EXPECT_TRUE(shortcuts->IsPaused());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(settings->IsShown());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

  // Paused again, then the run ends on a real-time wait: the pause closes with it.
  Key(SDLK_ESCAPE);
  ASSERT_TRUE(shortcuts->IsPaused());
  game->OnGameStateChanged.Invoke(GameState::Gameplay, GameState::FinishSuccess);
  EXPECT_FALSE(shortcuts->IsPaused());
  EXPECT_FALSE(settings->IsShown());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

  const bool sound = game::AudioManager::IsSoundEnabled();
  Key(SDLK_m);
  EXPECT_NE(game::AudioManager::IsSoundEnabled(), sound);
  Key(SDLK_ESCAPE);  // the popup open again: its sound switch follows the key
  ASSERT_TRUE(settings->IsShown());
  Key(SDLK_m);
  EXPECT_EQ(settings->soundToggle->IsOn(), game::AudioManager::IsSoundEnabled());
  for (const char* line : {"key Escape: open settings", "key Escape: pause", "key Escape: resume", "key: tap on the game view"})
    EXPECT_TRUE(log.Contains(line, engine::LogLevel::Info)) << line;
}

}  // namespace
