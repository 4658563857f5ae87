#pragma once
// GameplayController: runs one level at a time for the game manager.
//
// Initialize() (once, after loading): the bullet-number convertor and the gun data; the evolve
// progress tracker over EvolveProgressTargetPerLevel up to the main gun's last look; the upgrades
// controller with the main wallet; the sword manager; the wallet's income multiplier from the income
// item; the game manager's state changes; the upgrade visual effector; the level manager's session
// start index; the environment, the camera, the popup offers and the high-score tracker; the main
// wallet's changes.
//
// PrepareGameplay(index, postLevelCreate): the earnings and the level's power-gate percent start at
// 0; the tracker's temporary progress drops and its level picks the main gun's data g; the level
// manager creates the level L; L's attackers take the turret look for g, then g's stats as base
// stats, then the upgrade effects; postLevelCreate runs; the evolve turrets' increments are heard
// (every TurretManager of L: a level with turrets and evolve turrets has two); the sword manager
// drops last level's swords; the player is made under this object (Initialize(L), PostInitialize,
// Prepare(g)), heard, and teleported to MainPlayerStartDistance, offset 0; the upgrade visuals aim
// at it; the environment is laid along L's roads; the camera follows it; the popup offers and the
// high-score sign; the Runner stage (instant); the damage texts.
//
// Stages: PreEnding on the pre-ending road; MiniGame while the runner is within the affected range
// of the level's mini game (a MiniGameBase on its MiniGameItemManager's object), checked on every
// move and road change; Runner elsewhere.
//
// While a level runs (StartGameplay .. finish) IsActive is true: the wallet's changes count into
// EarnedSoftCurrencyInLevel and the player's moves reach L's attackers. Death: the depth reached on
// the pre-ending road goes to the high-score tracker, the pre-ending blocks stop, and one second of
// real time later (the time scale does not slow it) OnGameplayFinished(false). The end of all
// roads: L's ending sequence, whose end raises OnGameplayFinished(true) (at once without an ending
// area, so the report still carries the old high score), then the high score is cleared, the
// pre-ending blocks stop and FullyFinishedLevelCount grows by one.
//
// Stored: FullyFinishedLevelCount ("FullyCompletedLevelCount") and MathGateLimitIndex
// ("MathGateLimitIndex"), read from the store on every access; the math gates read the limit index
// through this controller while it exists.
//
// Seams for what later systems build, each unset by default (nothing is called):
// - popupOffersController (IPopupOfferController): the popup offers;
// - upgradeVisualEffector (IUpgradeVisualEffector): the upgrade visuals on the player;
// - the notification creator shows world notices through SetWorldNoticeShower (WorldNotice.h),
//   installed by the scene, not by this controller.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/timer/Timers.h"
#include "game/core/GameManagerSeams.h"
#include "game/core/config/GameState.h"
#include "game/core/config/GameplayStage.h"
#include "game/player/MainPlayerController.h"

namespace game {

class BulletToNumberConvertor;
class CameraController;
class EnvironmentManager;
class EvolveProgressTracker;
class GunDataCollectionManager;
class HighScoreTracker;
class LevelManager;
class MathGateTypeBase;
class MiniGameBase;
class PlayerWallet;
class RoadBase;
class RunnerLevel;
class SwordGate;
class SwordManager;
class UpgradeItemBase;
class UpgradesController;
class GameplayController;

// The popup offers' part in a level (created once, told of every prepared level).
class IPopupOfferController {
 public:
  virtual ~IPopupOfferController() = default;
  virtual void Initialize(GameplayController& gameplayController) = 0;
  virtual void LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) = 0;
};

// The upgrade visuals: effects played on the targets when an upgrade is bought.
class IUpgradeVisualEffector {
 public:
  virtual ~IUpgradeVisualEffector() = default;
  virtual void Initialize(UpgradesController& upgradesController) = 0;
  virtual void AssignTargets(std::span<engine::Transform* const> targets) = 0;
};

class GameplayController final : public engine::Component, public IGameplayController {
 public:
  engine::Ref<LevelManager> levelManager;
  engine::Ref<EnvironmentManager> environmentManager;
  engine::Ref<CameraController> cameraController;
  engine::Ref<IPopupOfferController> popupOffersController;
  engine::Ref<HighScoreTracker> highScoreTracker;
  engine::Ref<GunDataCollectionManager> gunDataCollectionManager;
  engine::Ref<SwordManager> swordManager;
  engine::Ref<BulletToNumberConvertor> bulletToNumberConvertor;
  engine::Ref<UpgradesController> upgradesController;
  engine::Ref<IUpgradeVisualEffector> upgradeVisualEffector;
  engine::Template<MainPlayerController> mainPlayerControllerTemplate;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  GameplayStage CurrentStage() const { return _currentStage; }
  EvolveProgressTracker* GetEvolveProgressTracker() const { return _evolveProgressTracker.get(); }
  MainPlayerController* GetMainPlayerController() const { return _mainPlayer.Get(); }
  RunnerLevel* CurrentLevel() const;
  float EarnedSoftCurrencyInLevel() const { return _earnedSoftCurrencyInLevel; }
  float earnedPowerGateValuePercentInLevel = 0.f;

  int FullyFinishedLevelCount() const;
  void SetFullyFinishedLevelCount(int count);
  int MathGateLimitIndex() const;
  void SetMathGateLimitIndex(int index);

  void Initialize() override;
  void PrepareGameplay(int linearLevelIndex, std::function<void()> postLevelCreate) override;
  void StartGameplay() override;
  void UnloadGameplay() override;
  void ApplyUpgradesRemoteConfig() override;

  void IncreaseMathGateLimitIndex();
  float GetFinalDamageIfEquippedGunData(int gunDataLevel) const;
  float GetFinalDamageIfEquippedGunData(const GunData& gunData) const;

  engine::Event<GameplayStage> OnGameplayStageChanged;
  // For logs and notices: a passed gate's stat reached the attackers (gate type, signed number);
  // a sword gate was consumed (its readable level, swords the sword manager took); an evolve
  // re-prepared the player (the new gun level).
  engine::Event<const MathGateTypeBase*, float> OnGatePassed;
  engine::Event<int, int> OnSwordsGained;
  engine::Event<int> OnEvolved;

  GameplayController();
  ~GameplayController() override;
  void OnDestroyed() override;

 private:
  float FinalDamageForGunPower(float gunPower) const;
  void ChangeGameplayStage(GameplayStage toStage, bool instant);
  // The stage of the runner on `road` at `roadDistance`: the pre-ending road's, the mini game's
  // over its run-up, else the runner's.
  GameplayStage StageOnRoad(RoadBase* road, float roadDistance) const;
  void ApplyCameraStageParameters(GameplayStage stage, bool instant);
  int CalculateTurretVisualLevelIndex(const GunData& gunData) const;
  void SendUpgradeStats(RunnerLevel& level);
  void UpdateDamageTexts();
  float UpgradeEffectPower() const;
  float UpgradeEffectRate() const;
  float UpgradeEffectRange() const;
  PlayerWallet* MainWallet() const;
  void SetPreEndingBreakablesActive(RunnerLevel& level, bool active);
  bool TryGetPreEndingDepth(RunnerLevel& level, float roadDistance, int& depth) const;
  void InitializeUpgrades(PlayerWallet* wallet);
  void ApplyIncomeMultiplier(PlayerWallet& wallet);
  void InitializeUpgradeVisuals();
  void InitializeCamera();
  void PointCameraAt(MainPlayerController& player);

  void Player_OnDeath();
  void Player_OnLevelFinished();
  void Player_OnActiveGunDataVisualChanged(int level);
  void Player_OnInteractWithGate(const MathGateTypeBase* gateType, float number);
  void Player_OnInteractWithSwordGate(ISwordGateContact& contact);
  void RunnerFollower_OnMoving();
  void RunnerFollower_OnActiveRoadChanged(RoadBase* previous, RoadBase* current);
  void EvolveProgressTracker_OnProgressChanged(bool evolved, int evolveLevel);
  void UpgradesController_OnItemUpgraded(UpgradeItemBase* item, int readableLevelIndex);
  void GameManager_OnGameStateChanged(GameState previous, GameState current);
  void MainWallet_OnCurrencyChanged(float changeAmount);
  void Finish(bool success);

  bool _isInitialized = false;
  bool _isActive = false;
  GameplayStage _currentStage = GameplayStage::None;
  float _earnedSoftCurrencyInLevel = 0.f;
  engine::Ref<MainPlayerController> _mainPlayer;
  engine::Ref<RunnerLevel> _level;
  engine::Ref<MiniGameBase> _miniGame;
  std::unique_ptr<EvolveProgressTracker> _evolveProgressTracker;
  engine::TimerHandle _deathTimer;
  engine::SubscriptionBag _levelSubscriptions;  // the player's, its follower's and the level's
  engine::SubscriptionBag _subscriptions;       // tracker, upgrades, game manager, wallet
};

}  // namespace game
