/*
 * Drives a play session as a chain of states and passes its steps on to the gameplay controller,
 * the level sequence and the marketing reports. Start builds the configs and the wallet that later
 * calls read, so it must run before InitializeAfterLoading and PrepareGameplay. The controller's
 * finish event, taps and outside callers move the chain, and each move passes through ChangeState.
 * Levels and Marketing hide whether a link was set, while the controller is checked for null at
 * each use.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/debug/Console.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"

namespace game {
namespace {

// Analytics take whole amounts: the float is truncated, and what no 64-bit integer holds is clamped.
long long TruncateToLong(float value) {
  if (std::isnan(value)) return 0;
  // The bound is 2^63, which a float holds exactly while the largest long long it does not;
  // casting a value outside the range would be undefined. In range the fraction is dropped: 12.9
  // gives 12 and -12.9 gives -12.
  if (value >= 9.2233720368547758e18f) return std::numeric_limits<long long>::max();
  if (value <= -9.2233720368547758e18f) return std::numeric_limits<long long>::min();
  return static_cast<long long>(value);
}

}  // namespace

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  // A duplicate must not subscribe; the live manager already sets the time scale.
  if (IsDuplicateInstance()) return;
  _consoleVisibility = engine::debug::Console::Get().OnVisibilityChanged.Subscribe(
      [](bool visible) { engine::Time::SetTimeScale(visible ? 0.f : 1.f); });
}

void GameManager::Start() {
  if (IsDuplicateInstance()) return;
  if (!GameConfigs::HasInstance()) {
    gameConfigs = GameConfigs::InstallCopy(gameConfigs ? *gameConfigs : GameConfigs{});
  } else {
    // Keep the live object alive through our handle without owning a second copy.
    gameConfigs = std::shared_ptr<GameConfigs>(std::shared_ptr<GameConfigs>{}, &GameConfigs::Instance());
  }

  if (AudioManager* audio = audioManager.Get()) audio->Initialize();
  else engine::LogWarning("GameManager: no audio manager is set; the game plays without sound");
  if (initializeFadingNotificationCreator) initializeFadingNotificationCreator();

  // Needs the configs installed above, since StartingMoney is read from the live instance.
  _mainWallet = std::make_unique<PlayerWallet>(PlayerPrefKeys::MainWallet, GameConfigs::Instance().StartingMoney, 0, true);
  _walletChanged = _mainWallet->OnCurrencyChanged.Subscribe(
      [this](PlayerWallet& wallet, const PlayerWallet::TransactionData& data) { MainWallet_OnCurrencyChanged(wallet, data); });

  engine::Time::SetTargetFrameRate(60);
  engine::tween::TweenSystem::Of(scene()).SetCapacity(500, 500);
  engine::Input::SetMultiTouchEnabled(false);
  engine::Platform::Current().SetKeepScreenAwake(true);  // the screen never sleeps

  if (IGameplayController* controller = gameplayController.Get())
    _gameplayFinished = controller->OnGameplayFinished.Subscribe(
        [this](bool success) { GameplayController_OnGameplayFinished(success); });

  // Last, so that listeners of this change find the configs and the wallet in place.
  ChangeState(GameState::Loading);
}

void GameManager::InitializeAfterLoading() {
  // Decided once, so the same answer governs the binding here and the unknown-key warning below.
  const bool bindRemote = !disableRemoteConfig && !GameConfigs::Instance().IsRemoteConfigApplied();
  if (bindRemote) {
    GameConfigs::Instance().ApplyRemoteConfig();
    if (IGameplayController* controller = gameplayController.Get()) controller->ApplyUpgradesRemoteConfig();
    if (AudioManager* audio = audioManager.Get()) audio->ApplyRemoteConfigs();
  }
  if (GameConfigs::Instance().EnableDebugPanel) engine::debug::Console::Get().SetGestureEnabled(true);
  Marketing().Initialize();
  // Every binder (marketing's included) has asked for its keys by now: what is left in the file is
  // most likely a typo.
  if (bindRemote) engine::RemoteConfig::Main().WarnUnknownKeys();
  if (IGameplayController* controller = gameplayController.Get()) controller->Initialize();
}

void GameManager::PrepareGameplay() {
  engine::Prefs::Main().Checkpoint();  // between levels: the saves' disk work goes where no one plays
  // The level number and id are read when this runs, not here, so the controller can call it once
  // its new level is current.
  auto postLevelCreate = [this] { Marketing().LevelPrepared(ReadableLevel(), LevelUniqueId()); };
  if (IGameplayController* controller = gameplayController.Get()) {
    controller->PrepareGameplay(Levels().LinearLevelIndex(), postLevelCreate);
  } else {
    postLevelCreate();
  }
  ChangeState(GameState::Menu);
}

void GameManager::StartGameplay() {
  Marketing().LevelStarted(ReadableLevel(), LevelUniqueId());
  if (IGameplayController* controller = gameplayController.Get()) controller->StartGameplay();
  ChangeState(GameState::Gameplay);
}

void GameManager::GameplayController_OnGameplayFinished(bool success) {
  // Reported before the state changes, because a listener that calls FullyFinishGameplay would
  // advance the index the report reads.
  Marketing().LevelFinished(ReadableLevel(), LevelUniqueId(), success, Levels().PreEndingHighscoreDepthIndex());
  ChangeState(GameState::FinishSuccess);
  HapticManager::DoHaptic(HapticPreset::Success, true);
}

void GameManager::FullyFinishGameplay() {
  // The unload report must precede the index step to name the level just played: with index 4
  // stored it reports level 5, then 5 is stored and the next level is prepared as level 6.
  Marketing().LevelUnloaded(ReadableLevel(), LevelUniqueId());
  Levels().SetLinearLevelIndex(Levels().LinearLevelIndex() + 1);
  if (IGameplayController* controller = gameplayController.Get()) controller->UnloadGameplay();
  PrepareGameplay();
}

void GameManager::RetryGameplay() {
  Marketing().LevelUnloaded(ReadableLevel(), LevelUniqueId());
  if (IGameplayController* controller = gameplayController.Get()) controller->UnloadGameplay();
  PrepareGameplay();
}

void GameManager::ResetSaveData() {
  auto& prefs = engine::Prefs::Main();
  if (!prefs.DeleteAll()) engine::LogError(engine::Str("the saved data could not be deleted: ", prefs.LastError()));
  // Runs even when the deletion failed; StoredLevelSequence does nothing here.
  Levels().HardRestart();
}

void GameManager::ChangeState(GameState next) {
  const GameState previous = _currentGameState;
  _currentGameState = next;
  engine::LogInfo(engine::Str("game state: ", ToString(previous), " -> ", ToString(next)));
  // Raised last: a listener may change the state again, and the log still shows the changes in
  // order. A change to the same state is raised too.
  OnGameStateChanged.Invoke(previous, next);
}

void GameManager::MainWallet_OnCurrencyChanged(PlayerWallet& /*wallet*/, const PlayerWallet::TransactionData& data) {
  if (data.SourceID.empty()) return;
  Marketing().Transaction("money", TruncateToLong(data.ChangeAmount), TruncateToLong(data.FinalAmount), data.SourceID);
}

void GameManager::AfterUpdate() {
  if (IsDuplicateInstance()) return;
  UpdateBackgroundDesaturation();
  CheckTapToStart();
}

void GameManager::UpdateBackgroundDesaturation() {
  const float value = GameConfigs::Instance().BackgroundDesaturation;
  // The last value starts at -1, so a first value such as 0 is pushed; after that the global is
  // written only when the setting moves.
  if (engine::Approximately(value, _lastBackgroundDesaturation)) return;
  engine::Shader::SetGlobalFloat(ShaderPropertyID::_BackgroundDesaturation, value);
  _lastBackgroundDesaturation = value;
}

void GameManager::CheckTapToStart() {
  if (_currentGameState != GameState::Menu || !engine::Input::PointerDown()) return;
  if (engine::Input::IsPointerOverUI()) return;
  if (engine::Input::TouchCount() > 0 && engine::Input::IsPointerOverUI(engine::Input::GetTouch(0).id)) return;
  StartGameplay();
}

void GameManager::OnApplicationQuit() { engine::Shader::SetGlobalFloat(ShaderPropertyID::_BackgroundDesaturation, 0.f); }

void GameManager::OnDestroyed() {
  // A duplicate going away must not reset the value the live manager set.
  if (IsDuplicateInstance()) return;
  OnApplicationQuit();
}

ILevelSequence& GameManager::Levels() {
  // Looked up on each call, so a level manager set later takes over from the stored index.
  if (ILevelSequence* levels = levelManager.Get()) return *levels;
  return _storedLevels;
}

IMarketingReports& GameManager::Marketing() {
  if (!marketing) marketing = std::make_shared<MarketingLayerReports>();
  return *marketing;
}

// Indices count from 0 and reports from 1: index 0 is level 1.
int GameManager::ReadableLevel() { return Levels().LinearLevelIndex() + 1; }

std::string GameManager::LevelUniqueId() {
  const std::optional<int> id = Levels().CurrentLevelID();
  return id ? std::to_string(*id) : std::string("-1");
}

}  // namespace game
