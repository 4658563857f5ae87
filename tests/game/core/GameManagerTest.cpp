/*
 * Runs the game manager frame by frame in a scene, with fakes for its gameplay controller and
 * marketing reports. The fakes and a state subscription write to one shared journal, so a single
 * list shows the order of calls across them. Tests drive the manager through steps, taps or direct
 * calls, then take the journal and compare it. The first Step moves the manager from None to
 * Loading and gives it its wallet, so it comes before checks that need either.
 */
#include "game/core/GameManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/debug/Console.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "tests/game/GameFixture.h"

using game::GameManager;
using game::GameState;

namespace {

// Everything the manager calls, written into one journal so the order can be checked.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class FakeGameplayController final : public engine::Component, public game::IGameplayController {
 public:
  // Used without a null check, so it must be set before the manager's first call; GameFlow does so
  // right after adding the component.
  Journal* journal = nullptr;
  void Initialize() override { journal->Add("controller.Initialize"); }
  // Calls back before returning, so LevelPrepared and the change to Menu reach the journal within
  // the same PrepareGameplay call, with no frame in between.
  void PrepareGameplay(int index, std::function<void()> postLevelCreate) override {
    journal->Add("controller.Prepare " + std::to_string(index));
    postLevelCreate();
  }
  void StartGameplay() override { journal->Add("controller.Start"); }
  void UnloadGameplay() override { journal->Add("controller.Unload"); }
  void ApplyUpgradesRemoteConfig() override { journal->Add("upgrades.ApplyRemoteConfig"); }
};

class FakeMarketing final : public game::IMarketingReports {
 public:
  explicit FakeMarketing(Journal& j) : journal(j) {}
  Journal& journal;
  void Initialize() override { journal.Add("marketing.Initialize"); }
  void LevelPrepared(int level, const std::string& id) override { journal.Add(engine::Str("LevelPrepared ", level, " ", id)); }
  void LevelStarted(int level, const std::string& id) override { journal.Add(engine::Str("LevelStarted ", level, " ", id)); }
  void LevelFinished(int level, const std::string& id, bool success, int block) override {
    journal.Add(engine::Str("LevelFinished ", level, " ", id, " ", success ? "success" : "fail", " ", block));
  }
  void LevelUnloaded(int level, const std::string& id) override { journal.Add(engine::Str("LevelUnloaded ", level, " ", id)); }
  void Transaction(std::string_view type, long long amount, long long finalAmount, std::string_view source) override {
    journal.Add(engine::Str("Transaction ", type, " ", amount, " ", finalAmount, " ", source));
  }
};

class GameFlow : public game_testing::GameFixture {
 protected:
  // The manager's fields are filled before the first Step. The asset's 250 differs from the
  // built-in StartingMoney of 0, so a wallet of 250 shows that the asset was used.
  GameFlow() {
    engine::Scene::BuildScope scope(scene);
    controller = scene.CreateObject("GameplayController")->AddComponent<FakeGameplayController>();
    controller->journal = &journal;
    manager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->gameplayController = controller;
    manager->marketing = std::make_shared<FakeMarketing>(journal);
    asset = std::make_shared<game::GameConfigs>();
    asset->StartingMoney = 250;
    manager->gameConfigs = asset;
    states = manager->OnGameStateChanged.Subscribe([this](GameState previous, GameState current) {
      EXPECT_EQ(manager->CurrentGameState(), current);  // stored before the event
      journal.Add(engine::Str("state ", game::ToString(previous), "->", game::ToString(current)));
    });
  }

  // The tap is set for the coming frame, so it has to be queued before Step runs that frame.
  void Tap() {
    script().Tap(engine::Time::FrameCount() + 1, {270.f, 480.f});
    Step(2);
  }
  // Adds the scripted source on first use and keeps a raw pointer, since ownership moves to the
  // input system. Tests that send no input get no such source.
  engine::ScriptedInput& script() {
    if (!script_) script_ = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
    return *script_;
  }
  // Empties the journal, so the next check sees just what happened since this one.
  std::vector<std::string> Take() {
    auto out = journal.lines;
    journal.lines.clear();
    return out;
  }

  // Destroyed before GameFixture's destructor runs DestroyAll, so the fakes must not write here
  // while the scene is torn down.
  Journal journal;
  FakeGameplayController* controller = nullptr;
  GameManager* manager = nullptr;
  std::shared_ptr<game::GameConfigs> asset;
  engine::Subscription states;
  engine::ScriptedInput* script_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(GameFlow, WalksItsStatesInOrderWithTheReportsOfAFreshInstall) {
  EXPECT_EQ(manager->CurrentGameState(), GameState::None);
  EXPECT_FALSE(manager->IsLoadingFinished());
  Step(1);
  EXPECT_EQ(Take(), (Lines{"state None->Loading"}));
  ASSERT_NE(manager->MainWallet(), nullptr);
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), 250.f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);

  manager->InitializeAfterLoading();
  // Remote values go in before the controller is initialized, so its setup can already use them.
  EXPECT_EQ(Take(), (Lines{"upgrades.ApplyRemoteConfig", "marketing.Initialize", "controller.Initialize"}));
  EXPECT_TRUE(game::GameConfigs::Instance().IsRemoteConfigApplied());

  manager->PrepareGameplay();
  // Prepare takes a zero-based index while the reports count levels from 1, so index 0 is reported
  // as level 1. The state changes last, once the level is prepared.
  EXPECT_EQ(Take(), (Lines{"controller.Prepare 0", "LevelPrepared 1 -1", "state Loading->Menu"}));
  EXPECT_TRUE(manager->IsLoadingFinished());

  Tap();
  EXPECT_EQ(Take(), (Lines{"LevelStarted 1 -1", "controller.Start", "state Menu->Gameplay"}));
  Tap();  // taps during gameplay are the follower's, not a start
  EXPECT_TRUE(Take().empty());

  haptics().ClearRecord();
  controller->OnGameplayFinished.Invoke(false);
  EXPECT_EQ(Take(), (Lines{"LevelFinished 1 -1 fail -1", "state Gameplay->FinishSuccess"}));
  EXPECT_EQ(haptics().Played(), (std::vector<engine::HapticPreset>{engine::HapticPreset::Success}));

  manager->FullyFinishGameplay();
  // Level 1 is reported and unloaded under its own number before index 1 is prepared and reported
  // as level 2. The new index is also stored in the preferences.
  EXPECT_EQ(Take(), (Lines{"LevelUnloaded 1 -1", "controller.Unload", "controller.Prepare 1", "LevelPrepared 2 -1",
                           "state FinishSuccess->Menu"}));
  EXPECT_EQ(prefs().GetInt(game::PlayerPrefKeys::LinearLevelIndex), 1);

  manager->RetryGameplay();
  // A retry prepares index 1 again. The event fires although the state stays Menu, so listeners
  // must accept equal previous and current states.
  EXPECT_EQ(Take(), (Lines{"LevelUnloaded 2 -1", "controller.Unload", "controller.Prepare 1", "LevelPrepared 2 -1",
                           "state Menu->Menu"}));
  EXPECT_TRUE(log.Contains("game state: Loading -> Menu", engine::LogLevel::Info));
}

TEST_F(GameFlow, ATapOverTheInterfaceDoesNotStartTheLevel) {
  auto* hook = scene.AddSystem(std::make_unique<game_testing::InputPhaseHook>());
  Step(1);
  manager->PrepareGameplay();
  Take();
  hook->fn = [] { engine::Input::SetPointerOverUI(true); };
  Tap();
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);

  // A finger whose own answer is "over the interface" does not start it either.
  hook->fn = [] {
    // The general answer is false here, so only the finger's own answer can hold the start back.
    // Touch 0 is read only while a touch exists.
    engine::Input::SetPointerOverUI(false);
    if (engine::Input::TouchCount() > 0) engine::Input::SetPointerOverUI(engine::Input::GetTouch(0).id, true);
  };
  const long long f = engine::Time::FrameCount() + 1;
  script().TouchBegin(f, 1, {100.f, 100.f}).TouchEnd(f + 1, 1, {100.f, 100.f});
  Step(3);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);

  // The same tap now starts the level, which shows that the answers above, not the state, held it
  // back.
  hook->fn = [] { engine::Input::SetPointerOverUI(false); };
  Tap();
  EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(GameFlow, RemoteValuesReachTheLiveCopyOnlyAndNotWhenDisabled) {
  Remote(R"({"StartingMoney": 900, "MainPlayerRunnerForwardSpeed": 11})");
  manager->disableRemoteConfig = true;
  Step(1);
  manager->InitializeAfterLoading();
  EXPECT_FALSE(game::GameConfigs::Instance().IsRemoteConfigApplied());
  EXPECT_FLOAT_EQ(game::GameConfigs::Instance().MainPlayerRunnerForwardSpeed, 8.f);
  // No upgrades.ApplyRemoteConfig line: the switch skips the upgrades as well as the configs.
  EXPECT_EQ(Take(), (Lines{"state None->Loading", "marketing.Initialize", "controller.Initialize"}));

  manager->disableRemoteConfig = false;
  manager->InitializeAfterLoading();
  EXPECT_FLOAT_EQ(game::GameConfigs::Instance().MainPlayerRunnerForwardSpeed, 11.f);
  EXPECT_FLOAT_EQ(asset->MainPlayerRunnerForwardSpeed, 8.f);  // the asset itself is untouched
  EXPECT_NE(&game::GameConfigs::Instance(), asset.get());
}

TEST_F(GameFlow, KeepsTheTuningInstalledBeforeItAndAnEarlierReadIsAProgrammerError) {
  std::vector<std::string> asserts;
  // The hook collects the message and returns, so the read goes on and its result can be checked.
  engine::SetAssertHook([&](std::string_view, std::string_view message, std::string_view, int) {
    asserts.emplace_back(message);
  });
  const float early = game::GameConfigs::Instance().MainPlayerRunnerForwardSpeed;  // nothing installed yet
  engine::SetAssertHook({});
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_NE(asserts[0].find("GameConfigs read before the tuning was installed"), std::string::npos);
  EXPECT_FLOAT_EQ(early, 8.f);  // past the assert, the defaults

  // Content installs the shipped tuning while it builds the scene: the manager keeps it.
  game::GameConfigs shipped;
  shipped.StartingMoney = 700;
  const auto live = game::GameConfigs::InstallCopy(shipped);
  Step(1);
  EXPECT_EQ(&game::GameConfigs::Instance(), live.get());
  // The manager points at the installed copy instead of its own asset, so the wallet starts with
  // 700 and not 250.
  EXPECT_EQ(manager->gameConfigs.get(), live.get());
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), 700.f);
}

TEST_F(GameFlow, WalletTransactionsWithASourceReachAnalytics) {
  Step(1);
  Take();
  auto* wallet = manager->MainWallet();
  wallet->AddCurrency({"enemy_kill_reward", 15.7f, false});
  wallet->AddCurrency({"", 5.f, false});
  EXPECT_TRUE(wallet->TryPurchase(100, "PowerUpgradeItem"));
  // Amounts are cut, not rounded: 15.7 is reported as 15, and 250 + 15.7 as 265. The deposit of 5
  // leaves no line but counts in the balance: 270.7 - 100 is reported as 170.
  EXPECT_EQ(Take(), (Lines{"Transaction money 15 265 enemy_kill_reward", "Transaction money -100 170 PowerUpgradeItem"}));
}

TEST_F(GameFlow, ResetSaveDataDeletesEveryStoredValue) {
  Step(1);
  // The values stored here differ from what a fresh install gives, so the checks after the reset
  // cannot pass by chance: index 3, sound off, 1234 in the wallet.
  prefs().SetInt(game::PlayerPrefKeys::LinearLevelIndex, 3);
  prefs().SetInt(game::PlayerPrefKeys::IsSoundEnabled, 0);
  manager->MainWallet()->SetExactCurrency(1234.f);
  manager->ResetSaveData();
  EXPECT_FALSE(prefs().HasKey(game::PlayerPrefKeys::LinearLevelIndex));
  EXPECT_FALSE(prefs().HasKey(game::PlayerPrefKeys::MainWallet));
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), 250.f);
  EXPECT_TRUE(game::AudioManager::IsSoundEnabled());
  EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);  // nothing is reloaded
  // Drops the start-up line so that front() is the prepare call, whose index is 0 again.
  Take();
  manager->PrepareGameplay();
  EXPECT_EQ(Take().front(), "controller.Prepare 0");
}

TEST_F(GameFlow, TheDebugConsolePausesTheGame) {
  Step(1);
  auto& console = engine::debug::Console::Get();
  console.Show();
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  console.Hide();
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(GameFlow, BackgroundDesaturationIsPushedOnTheFirstFrameAndOnChange) {
  // A leftover 0.7 proves that the first frame pushes the value even when it is 0. The -1 fallback
  // keeps an unset global from passing as 0.
  engine::Shader::SetGlobalFloat("_BackgroundDesaturation", 0.7f);
  Step(1);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_BackgroundDesaturation", -1.f), 0.f);
  game::GameConfigs::Instance().BackgroundDesaturation = 0.4f;
  Step(1);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_BackgroundDesaturation", -1.f), 0.4f);
  // Shader globals are not tied to the scene, so quitting sets the value back to 0.
  manager->OnApplicationQuit();
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_BackgroundDesaturation", -1.f), 0.f);
}

TEST_F(GameFlow, ASecondManagerDestroysItsOwnObject) {
  engine::SceneObject* second = scene.CreateObject("Second");
  auto* other = second->AddComponent<GameManager>();
  // Known as soon as the component is added; the object itself goes during the next Step.
  EXPECT_TRUE(other->IsDuplicateInstance());
  Step(1);
  EXPECT_EQ(scene.FindObject("Second"), nullptr);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(Take(), (Lines{"state None->Loading"}));
}

}  // namespace
