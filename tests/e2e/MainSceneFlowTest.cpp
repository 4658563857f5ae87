// The main scene as the executable builds it, run headless: None -> Loading -> Menu, then a scripted
// tap on the open game view enters the gameplay state (no level is built yet).
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioManager.h"
#include "tests/game/GameFixture.h"

namespace {

class MainSceneFlow : public game_testing::GameFixture {};

TEST_F(MainSceneFlow, LoadsIntoTheMenuAndATapEntersGameplay) {
  content::LaunchSettings settings;
  settings.scriptTaps = {{150}};
  ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, settings));

  auto* manager = scene.FindFirstOfType<game::GameManager>();
  ASSERT_NE(manager, nullptr);
  // The shipped tuning is live as soon as the scene is built, whatever reads it first.
  ASSERT_TRUE(game::GameConfigs::HasInstance());
  const game::GameConfigs* shipped = &game::GameConfigs::Instance();
  EXPECT_FALSE(shipped->EvolveProgressTargetPerLevel.empty());
  std::vector<std::pair<game::GameState, game::GameState>> changes;
  auto sub = manager->OnGameStateChanged.Subscribe(
      [&](game::GameState from, game::GameState to) { changes.emplace_back(from, to); });

  Step(1);
  EXPECT_EQ(manager->CurrentGameState(), game::GameState::Loading);
  EXPECT_EQ(&game::GameConfigs::Instance(), shipped);  // the game manager kept it
  Step(100);  // the loading panel waits a second
  EXPECT_EQ(manager->CurrentGameState(), game::GameState::Menu);
  EXPECT_TRUE(game::GameConfigs::Instance().IsRemoteConfigApplied());
  EXPECT_FALSE(game::GameConfigs::Instance().EvolveProgressTargetPerLevel.empty());  // the shipped tuning
  Step(48);  // frame 149: still waiting for the tap
  EXPECT_EQ(manager->CurrentGameState(), game::GameState::Menu);
  Step(1);
  EXPECT_EQ(manager->CurrentGameState(), game::GameState::Gameplay);

  using S = game::GameState;
  EXPECT_EQ(changes, (std::vector<std::pair<S, S>>{{S::None, S::Loading}, {S::Loading, S::Menu}, {S::Menu, S::Gameplay}}));
  EXPECT_TRUE(log.Contains("game state: Menu -> Gameplay", engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  auto* audio = scene.FindFirstOfType<game::AudioManager>();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->IsInitialized());
  EXPECT_NE(audio->FindClipData(game::SoundID::SwordDeflect), nullptr);
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), static_cast<float>(game::GameConfigs::Instance().StartingMoney));
}

}  // namespace
