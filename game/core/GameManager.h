#pragma once
// GameManager: the entry of the game and the owner of its top-level state machine.
//
// First frame (Start): installs the live GameConfigs (a copy of `gameConfigs`, unless one is live
// already), initialises the audio manager and the notification creator, creates MainWallet
// ("MainWallet", StartingMoney, icon 0, saved), sets 60 frames per second, 500 tweens and 500
// sequences, one-finger input, listens to the gameplay controller, and enters Loading.
// The interface then calls InitializeAfterLoading and PrepareGameplay (Menu); a tap on the open game
// view in Menu (not over UI, for the pointer and for touch 0) or the start button calls StartGameplay
// (Gameplay); the end of a level enters FinishSuccess whatever its outcome (the outcome only reaches
// the marketing report) and plays the Success haptic; FullyFinishGameplay advances the stored level
// index and prepares the next level, RetryGameplay prepares the same one again (both Menu).
//
// Every change stores the new state first, then raises OnGameStateChanged(previous, current) and
// logs "game state: <previous> -> <current>". Wallet transactions with a source go to the marketing
// layer as "money" transactions. ResetSaveData deletes every stored preference; nothing is reloaded.
// While the debug console is visible the time scale is 0.
//
// Links to later systems go through GameManagerSeams.h (gameplayController, levelManager, marketing,
// initializeFadingNotificationCreator); each may stay unset.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/GameManagerSeams.h"
#include "game/core/config/GameState.h"
#include "game/core/config/Singleton.h"
#include "game/economy/PlayerWallet.h"

namespace game {

class AudioManager;

class GameManager final : public Singleton<GameManager> {
 public:
  engine::Ref<IGameplayController> gameplayController;
  engine::Ref<AudioManager> audioManager;
  // The notification creator's Initialize (set in the scene once the HUD widgets exist).
  std::function<void()> initializeFadingNotificationCreator;
  std::shared_ptr<GameConfigs> gameConfigs;
  bool disableRemoteConfig = false;
  // The level manager; the stored level index alone when unset.
  engine::Ref<ILevelSequence> levelManager;
  // The marketing layer's reports; the scene's marketing manager when unset.
  std::shared_ptr<IMarketingReports> marketing;

  GameState CurrentGameState() const { return _currentGameState; }
  bool IsLoadingFinished() const {
    return _currentGameState != GameState::None && _currentGameState != GameState::Loading;
  }
  PlayerWallet* MainWallet() const { return _mainWallet.get(); }

  void InitializeAfterLoading();
  void PrepareGameplay();
  void StartGameplay();
  void FullyFinishGameplay();
  void RetryGameplay();
  void ResetSaveData();
  // The application is quitting (also run when the manager is destroyed).
  void OnApplicationQuit();

  engine::Event<GameState, GameState> OnGameStateChanged;

  void OnCreate() override;
  void Start() override;
  void AfterUpdate() override;
  void OnDestroyed() override;

 private:
  void ChangeState(GameState next);
  void GameplayController_OnGameplayFinished(bool success);
  void MainWallet_OnCurrencyChanged(PlayerWallet& wallet, const PlayerWallet::TransactionData& data);
  void UpdateBackgroundDesaturation();
  void CheckTapToStart();
  ILevelSequence& Levels();
  IMarketingReports& Marketing();
  int ReadableLevel();
  std::string LevelUniqueId();

  GameState _currentGameState = GameState::None;
  std::unique_ptr<PlayerWallet> _mainWallet;
  float _lastBackgroundDesaturation = -1.f;
  StoredLevelSequence _storedLevels;
  engine::Subscription _consoleVisibility;
  engine::Subscription _gameplayFinished;
  engine::Subscription _walletChanged;
};

}  // namespace game
