/*
 * Takes one level at a time from preparation to its finish and links the managers, the player and
 * the upgrades through event subscriptions. Initialize comes first and makes the links that last
 * as long as the controller. PrepareGameplay then builds the level and the player with links that
 * UnloadGameplay drops, StartGameplay sets the player going, and a death or a completed level ends
 * in Finish, which reports the result. Gun, upgrade and gate stats are passed on to the level's
 * attackers, and the damage texts are recomputed when one of their inputs changes.
 */
#include "game/core/level/GameplayController.h"

// Sections: stored values; initialise; prepare, start, unload; stages and the camera; the player's
// reactions; upgrades, evolve, wallet and game state; damage; the finish.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/level/LevelManager.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/economy/UpgradeItems.h"
#include "game/economy/UpgradesController.h"
#include "game/elements/EnemyManager.h"
#include "game/ending/PreEndingRoadBreakableManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CameraController.h"
#include "game/feedback/DeathMoment.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/MiniGameBase.h"
#include "game/elements/MiniGameItemManager.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/SwordGateManager.h"
#include "game/elements/swords/SwordManager.h"
#include "game/elements/TurretManager.h"
#include "game/elements/TurretVisualLevel.h"
#include "game/gates/MathGateLimitIndex.h"
#include "game/gates/MathGateManager.h"
#include "game/gates/MathGateType.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/runner/EnvironmentManager.h"
#include "game/runner/roads/RoadBase.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"

namespace game {

RunnerLevel* GameplayController::CurrentLevel() const { return _level.Get(); }

namespace {
// The player's height is replaced by this when its position goes to the attackers.
constexpr float kAimHeight = 0.85f;
constexpr float kDeathReportDelay = 1.f;  // seconds of real time

// A failed write is logged and not reported to the caller, which carries on as if the value had
// been stored.
void StoreInt(const char* key, int value) {
  auto& prefs = engine::Prefs::Main();
  if (!prefs.SetInt(key, value)) engine::LogError(engine::Str("\"", key, "\" could not be stored: ", prefs.LastError()));
}
}  // namespace

GameplayController::GameplayController() = default;
// Defaulted in this file, where EvolveProgressTracker is a complete type, as deleting it through a
// std::unique_ptr requires.
GameplayController::~GameplayController() = default;

// --- Stored values ---------------------------------------------------------------------------

int GameplayController::FullyFinishedLevelCount() const {
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::FullyCompletedLevelCount, 0);
}
void GameplayController::SetFullyFinishedLevelCount(int count) { StoreInt(PlayerPrefKeys::FullyCompletedLevelCount, count); }
int GameplayController::MathGateLimitIndex() const {
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::MathGateLimitIndex, 0);
}
void GameplayController::SetMathGateLimitIndex(int index) { StoreInt(PlayerPrefKeys::MathGateLimitIndex, index); }

// --- Initialise ------------------------------------------------------------------------------

PlayerWallet* GameplayController::MainWallet() const {
  // ExistingInstance neither searches nor creates, so asking for the wallet cannot bring a game
  // manager into being. Callers must accept null.
  GameManager* game = GameManager::ExistingInstance();
  return game ? game->MainWallet() : nullptr;
}

void GameplayController::Initialize() {
  // A second call must do nothing, since repeating the steps below would subscribe the same
  // handlers twice.
  if (_isInitialized) return;
  if (BulletToNumberConvertor* convertor = bulletToNumberConvertor.Get()) convertor->Initialize();
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  if (guns) guns->Initialize();

  // Read after the gun data is initialised, because the tracker's highest evolve level comes from
  // it. Without gun data, or with a negative index, the tracker gets 0.
  const int maxEvolveLevel = guns ? guns->mainGunDataCollection.MaxLevelIndex() : 0;
  _evolveProgressTracker = std::make_unique<EvolveProgressTracker>(GameConfigs::Instance().EvolveProgressTargetPerLevel,
                                                                   std::max(0, maxEvolveLevel));
  // The handlers capture this, so the subscriptions are kept in _subscriptions and dropped in
  // OnDestroyed. The tracker's third argument is not used.
  _subscriptions += _evolveProgressTracker->OnProgressChanged.Subscribe(
      [this](bool evolved, int evolveLevel, float) { EvolveProgressTracker_OnProgressChanged(evolved, evolveLevel); });

  PlayerWallet* wallet = MainWallet();
  // Needs the tracker made above, whose cumulative progress value is handed to the upgrades.
  InitializeUpgrades(wallet);

  if (SwordManager* swords = swordManager.Get()) swords->Initialize();
  // Follows InitializeUpgrades because the multiplier is the effect of the income upgrade item.
  if (wallet) ApplyIncomeMultiplier(*wallet);

  if (GameManager* game = GameManager::ExistingInstance())
    _subscriptions += game->OnGameStateChanged.Subscribe(
        [this](GameState previous, GameState current) { GameManager_OnGameStateChanged(previous, current); });

  InitializeUpgradeVisuals();

  if (LevelManager* levels = levelManager.Get()) levels->Initialize();
  if (EnvironmentManager* environment = environmentManager.Get()) environment->Initialize();
  InitializeCamera();
  if (IPopupOfferController* offers = popupOffersController.Get()) offers->Initialize(*this);
  if (HighScoreTracker* tracker = highScoreTracker.Get()) tracker->Initialize();

  if (wallet)
    _subscriptions += wallet->OnCurrencyChanged.Subscribe(
        [this](PlayerWallet&, const PlayerWallet::TransactionData& data) { MainWallet_OnCurrencyChanged(data.ChangeAmount); });

  // What the sword gates and the math gates ask of the controller.
  SwordGateGameplay::GunDataCollectionManagerSource() = [this] { return gunDataCollectionManager.Get(); };
  // These sources outlive a level and capture this, so OnDestroyed has to reset them.
  SwordGateGameplay::FinalDamageSource() = [this](const GunData& gun) { return GetFinalDamageIfEquippedGunData(gun); };
  MathGateLimitIndex::Source() = [this] { return MathGateLimitIndex(); };
  // Set last: PrepareGameplay refuses to run until it is true, and OnDestroyed resets the sources
  // above only when it is.
  _isInitialized = true;
}

// --- Prepare, start, unload ------------------------------------------------------------------

void GameplayController::PrepareGameplay(int linearLevelIndex, std::function<void()> postLevelCreate) {
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  SwordManager* swords = swordManager.Get();
  LevelManager* levels = levelManager.Get();
  if (!_isInitialized || !guns || !swords || !levels) {
    engine::LogError("GameplayController: PrepareGameplay before Initialize, or without gun data, sword or level manager");
    // The callback runs on a refusal too, so a caller waiting for it is not left hanging. No new
    // level has been made at that point.
    if (postLevelCreate) postLevelCreate();
    return;
  }
  // Whatever is left of the previous level goes first, so its subscriptions and objects do not mix
  // with the new ones.
  if (_mainPlayer || _level) UnloadGameplay();

  _earnedSoftCurrencyInLevel = 0.f;
  earnedPowerGateValuePercentInLevel = 0.f;
  // The tracker hears of the new level before it is asked for the evolve level that picks the
  // starting gun.
  _evolveProgressTracker->LevelPrepared();
  const GunData gun = guns->GetGunData(GunType::Main, _evolveProgressTracker->RequestEvolveLevel());

  RunnerLevel* level = levels->CreateLevel(linearLevelIndex);
  _level = level;
  if (level) {
    // The look first: a turret makes its thrower with its visual level, and the stats go to it.
    level->UpdateAttackerContainerManagersTurretVisualLevel(CalculateTurretVisualLevelIndex(gun));
    level->UpdateAttackerContainerManagerBaseStats(gun.power, gun.rate, gun.range);
    SendUpgradeStats(*level);
  }
  // Runs whether or not a level was made, and before the player exists, so the callback can rely
  // on neither the player nor, after a failure, the level.
  if (postLevelCreate) postLevelCreate();
  if (!level) {
    engine::LogError(engine::Str("GameplayController: no level could be made for index ", linearLevelIndex));
    return;
  }
  // Every turret manager of the level: evolve turrets and road turrets may sit in two.
  for (engine::Transform* child : level->transform().Children())
    for (TurretManager* turrets : child->sceneObject().GetComponents<TurretManager>())
      _levelSubscriptions += turrets->OnEvolveProgressIncrementEarned.Subscribe(
          [this](float value) { _evolveProgressTracker->AddToTemporary(value); });
  swords->LevelPrepared();

  // If this fails, _level stays set, so the next PrepareGameplay unloads that level before it
  // makes another.
  MainPlayerController* player = engine::Spawn(mainPlayerControllerTemplate, &sceneObject());
  if (!player) {
    engine::LogError("GameplayController: the main player could not be made");
    return;
  }
  _mainPlayer = player;
  player->Initialize(*level);
  player->PostInitialize(*swords);
  player->Prepare(gun);
  // Subscribed after the set-up calls above, so events raised during them do not reach these
  // handlers. The first gun's stats have already gone to the level by then.
  _levelSubscriptions += player->OnDeath.Subscribe([this] { Player_OnDeath(); });
  _levelSubscriptions += player->OnLevelFinished.Subscribe([this] { Player_OnLevelFinished(); });
  _levelSubscriptions +=
      player->OnActiveGunDataVisualChanged.Subscribe([this](int gunLevel) { Player_OnActiveGunDataVisualChanged(gunLevel); });
  _levelSubscriptions += player->OnInteractWithGate.Subscribe(
      [this](const MathGateTypeBase* gateType, float number) { Player_OnInteractWithGate(gateType, number); });
  _levelSubscriptions +=
      player->OnInteractWithSwordGate.Subscribe([this](ISwordGateContact& gate) { Player_OnInteractWithSwordGate(gate); });
  RunnerFollowerBase* follower = player->runnerFollower;
  if (follower) {
    _levelSubscriptions += follower->OnMoving.Subscribe([this] { RunnerFollower_OnMoving(); });
    _levelSubscriptions += follower->OnActiveRoadChanged.Subscribe(
        [this](RoadBase* previous, RoadBase* current) { RunnerFollower_OnActiveRoadChanged(previous, current); });
    // Placed after the subscriptions, so an event raised by the teleport is heard.
    // RunnerFollower_OnMoving still ignores it, because StartGameplay has not set _isActive yet.
    follower->TeleportToPosition(GameConfigs::Instance().MainPlayerStartDistance, 0.f);
  }

  if (IUpgradeVisualEffector* effector = upgradeVisualEffector.Get()) {
    engine::Transform* targets[] = {&player->transform()};
    effector->AssignTargets(targets);
  }
  if (EnvironmentManager* environment = environmentManager.Get(); environment && level->roadManager)
    environment->GenerateEnvironmentAssets(*level->roadManager);
  PointCameraAt(*player);
  if (IPopupOfferController* offers = popupOffersController.Get())
    offers->LevelPrepared(levels->ReadableLinearLevelIndexForSession(), levels->ReadableLinearLevelIndex());
  if (HighScoreTracker* tracker = highScoreTracker.Get()) tracker->TryCreateHighScoreSign(level);
  // A level's mini game (on its item manager) holds the runner in the MiniGame stage over its run-up.
  MiniGameItemManager* miniGameItems = level->GetManager<MiniGameItemManager>();
  _miniGame = miniGameItems ? miniGameItems->sceneObject().GetComponent<MiniGameBase>() : nullptr;
  // ChangeGameplayStage ignores a repeat of the current stage. The reset to None in UnloadGameplay
  // is what makes this a real change, with its notifications, for a level that follows another.
  ChangeGameplayStage(GameplayStage::Runner, true);
  UpdateDamageTexts();
}

void GameplayController::StartGameplay() {
  MainPlayerController* player = _mainPlayer.Get();
  if (!player) {
    engine::LogWarning("GameplayController: StartGameplay without a prepared level");
    return;
  }
  // Set before the player is activated, since the movement and wallet handlers drop what arrives
  // while it is false.
  _isActive = true;
  player->SetActiveState(true);
  player->ChangeSwordHoldingModeToRun(true);
}

void GameplayController::UnloadGameplay() {
  // The level's handlers go first, so the teardown below cannot call back into a half-unloaded
  // level.
  _levelSubscriptions.Clear();
  // Without the cancel, a death shortly before the unload would still report a failed level after
  // it is gone, possibly during the next one.
  if (_deathTimer) engine::Timers::Of(scene()).Cancel(_deathTimer);
  _deathTimer = {};
  _isActive = false;
  if (LevelManager* levels = levelManager.Get()) levels->UnloadLevel();
  if (EnvironmentManager* environment = environmentManager.Get()) environment->DestroyEnvironmentAssets();
  // Done while _mainPlayer is still set, so the player also receives the None stage before it is
  // destroyed.
  ChangeGameplayStage(GameplayStage::None, true);
  if (MainPlayerController* player = _mainPlayer.Get()) scene().Destroy(&player->sceneObject());
  _mainPlayer.Reset();
  _level.Reset();
  _miniGame.Reset();
}

// --- Stages and the camera -------------------------------------------------------------------

void GameplayController::ChangeGameplayStage(GameplayStage toStage, bool instant) {
  // Movement events ask for a stage again and again, and only a change may go further. As the new
  // stage is stored before anyone is told, a listener asking for the same stage also returns here
  // instead of recursing.
  if (toStage == _currentStage) return;
  _currentStage = toStage;
  if (MainPlayerController* player = _mainPlayer.Get()) player->ChangeStageMode(toStage);
  ApplyCameraStageParameters(toStage, instant);
  OnGameplayStageChanged.Invoke(toStage);
}

GameplayStage GameplayController::StageOnRoad(RoadBase* road, float roadDistance) const {
  // The pre-ending road is tested first, so it wins even where the distance also falls within the
  // mini game's range.
  if (road && road->AsPreEndingRoad()) return GameplayStage::PreEnding;
  const MiniGameBase* miniGame = _miniGame.Get();
  if (miniGame && miniGame->IsInitialized() && miniGame->IsDistanceWithinAffectedRange(roadDistance))
    return GameplayStage::MiniGame;
  return GameplayStage::Runner;
}

void GameplayController::RunnerFollower_OnActiveRoadChanged(RoadBase* /*previous*/, RoadBase* current) {
  // With no current road the stage stays as it is.
  if (!current) return;
  MainPlayerController* player = _mainPlayer.Get();
  const float distance = player && player->runnerFollower ? player->runnerFollower->ActiveRoadDistance() : 0.f;
  ChangeGameplayStage(StageOnRoad(current, distance), false);
}

void GameplayController::RunnerFollower_OnMoving() {
  MainPlayerController* player = _mainPlayer.Get();
  RunnerLevel* level = _level.Get();
  if (!_isActive || !player || !level || !player->runnerFollower) return;
  const engine::vec3 position = player->transform().Position();
  // Only the height is replaced: a player at (1.2, 0.3, 40) is sent as (1.2, 0.85, 40), so bobbing
  // or jumping does not move the aim point up or down.
  level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({position.x, kAimHeight, position.z},
                                                                          player->runnerFollower->ActiveRoadDistance());
  // The mini game's range is given by distance and may begin or end in the middle of a road, where
  // no road change is raised. A level with a mini game therefore checks its stage on each move.
  if (_miniGame)
    ChangeGameplayStage(StageOnRoad(player->runnerFollower->ActiveRoad(), player->runnerFollower->ActiveRoadDistance()),
                        false);
}

int GameplayController::CalculateTurretVisualLevelIndex(const GunData& gunData) const {
  return TurretVisualLevel::FromRateProgress(UpgradeEffectRate(), gunData.rate);
}

// --- The player's reactions ------------------------------------------------------------------

void GameplayController::Player_OnInteractWithGate(const MathGateTypeBase* gateType, float number) {
  // Power gates add up over the level: gates of 10 and 5 put 15 into the percent used by
  // FinalDamageForGunPower. PrepareGameplay sets the sum back to 0. Other gate types reach only
  // the attackers and the listeners.
  if (dynamic_cast<const PowerMathGateType*>(gateType)) earnedPowerGateValuePercentInLevel += number;
  if (RunnerLevel* level = _level.Get()) level->UpdateAttackerContainerManagersGateStats(gateType, number);
  UpdateDamageTexts();
  OnGatePassed.Invoke(gateType, number);
}

void GameplayController::Player_OnInteractWithSwordGate(ISwordGateContact& contact) {
  auto* gate = dynamic_cast<SwordGate*>(&contact);
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  SwordManager* swords = swordManager.Get();
  // Checked before Consume, so a gate is not used up when its swords could not be handed over.
  if (!gate || !guns || !swords) return;
  const auto [level, count] = gate->Consume();
  // The gate's level counts from one and the gun data from zero: level 3 reads index 2, while
  // OnSwordsGained still reports 3.
  const GunData gun = guns->GetGunData(GunType::Main, level - 1);
  // Adding stops at the first refusal, and listeners get the number really added: a gate of 5
  // swords of which 2 are accepted reports 2.
  int gained = 0;
  while (gained < count && swords->TryAdd(gun)) ++gained;
  UpdateDamageTexts();
  OnSwordsGained.Invoke(level, gained);
}

void GameplayController::Player_OnActiveGunDataVisualChanged(int gunLevel) {
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  if (!guns) return;
  const GunData gun = guns->GetGunData(GunType::Main, gunLevel);
  // Only the base stats are replaced. The upgrade and gate stats travel by separate calls and are
  // not sent again here.
  if (RunnerLevel* level = _level.Get()) level->UpdateAttackerContainerManagerBaseStats(gun.power, gun.rate, gun.range);
  UpdateDamageTexts();
}

// --- Upgrades, evolve, wallet and game state -------------------------------------------------

void GameplayController::EvolveProgressTracker_OnProgressChanged(bool evolved, int evolveLevel) {
  MainPlayerController* player = _mainPlayer.Get();
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  // Progress that does not reach a new evolve level needs no new gun, so the player is left alone.
  if (!evolved || !player || !guns) return;
  player->Prepare(guns->GetGunData(GunType::Main, evolveLevel));
  UpdateDamageTexts();
  OnEvolved.Invoke(evolveLevel);
}

void GameplayController::MainWallet_OnCurrencyChanged(float changeAmount) {
  // The change is added with its sign, so changes of 30 and -10 leave 20. What happens before
  // StartGameplay or after Finish is not counted.
  if (_isActive) _earnedSoftCurrencyInLevel += changeAmount;
}

void GameplayController::GameManager_OnGameStateChanged(GameState /*previous*/, GameState current) {
  // Enemies of the current level wait for this state; other state changes do not touch them.
  if (current != GameState::Gameplay) return;
  if (RunnerLevel* level = _level.Get())
    if (auto* enemies = level->GetManager<EnemyManager>()) enemies->ActivateAllEnemies();
}

void GameplayController::IncreaseMathGateLimitIndex() {
  // The new index is stored before the gates refresh, because the source installed in Initialize
  // reads the stored value.
  SetMathGateLimitIndex(MathGateLimitIndex() + 1);
  if (RunnerLevel* level = _level.Get())
    if (auto* gates = level->GetManager<MathGateManager>()) gates->UpdateMathGateLimits();
}

// --- Damage ----------------------------------------------------------------------------------

float GameplayController::GetFinalDamageIfEquippedGunData(const GunData& gunData) const {
  return FinalDamageForGunPower(gunData.power);
}

float GameplayController::FinalDamageForGunPower(float gunPower) const {
  const GameConfigs& configs = GameConfigs::Instance();
  const float percent = UpgradeEffectPower() + earnedPowerGateValuePercentInLevel + gunPower;
  // The three percents are summed and mapped linearly onto the damage range. With a
  // GunStatMaxPercent of 200 and damages from 10 to 50, 20 + 10 + 70 = 100 gives t = 0.5 and a
  // damage of 30. Sums outside 0 to 200 are held at the ends. A GunStatMaxPercent of 0 or less
  // gives the minimum damage and avoids dividing by zero.
  const float t = configs.GunStatMaxPercent > 0.f ? std::clamp(percent / configs.GunStatMaxPercent, 0.f, 1.f) : 0.f;
  return configs.GunMinPowerDamage + (configs.GunMaxPowerDamage - configs.GunMinPowerDamage) * t;
}

float GameplayController::GetFinalDamageIfEquippedGunData(int gunDataLevel) const {
  GunDataCollectionManager* guns = gunDataCollectionManager.Get();
  // Without gun data the lowest damage is returned, so the texts still have a number to show.
  if (!guns) return GameConfigs::Instance().GunMinPowerDamage;
  // Only the power counts: the damage texts ask every frame, so no gun data record is built.
  const GunDataCollection* collection = guns->GetGunCollection(GunType::Main);
  if (collection && gunDataLevel >= 0) return FinalDamageForGunPower(collection->GetGunPower(gunDataLevel));
  return GetFinalDamageIfEquippedGunData(guns->GetGunData(GunType::Main, gunDataLevel));  // reports why
}

// Every sword in the queue shows the damage it would deal in hand; the one in hand shows it over
// the player's head too.
void GameplayController::UpdateDamageTexts() {
  SwordManager* swords = swordManager.Get();
  if (!swords) return;
  MainPlayerController* player = _mainPlayer.Get();
  const GunDataVisual* active = swords->ActiveSword();
  for (const engine::Ref<GunDataVisual>& ref : swords->SwordsList()) {
    GunDataVisual* visual = ref.Get();
    if (!visual) continue;
    // Rounded down to a whole number: a damage of 12.9 shows as 12.
    const int damage = static_cast<int>(std::floor(GetFinalDamageIfEquippedGunData(visual->Level())));
    if (visual == active && player && player->damageValueText) player->damageValueText->text = std::to_string(damage);
    visual->SetBadgeDamageText(damage);
  }
  // The sword gates take their damage figures from this controller through FinalDamageSource, so
  // their boxes must be refreshed along with the swords.
  if (RunnerLevel* level = _level.Get())
    if (auto* gates = level->GetManager<SwordGateManager>())
      for (SwordGate* gate : gates->SwordGates)
        if (gate) gate->UpdateBoxesTexts();
}

// --- The finish ------------------------------------------------------------------------------

void GameplayController::Player_OnDeath() {
  MainPlayerController* player = _mainPlayer.Get();
  if (RunnerLevel* level = _level.Get()) {
    int depth = 0;
    // A death counts for the high score only when the player's road distance gives a depth on the
    // pre-ending road; elsewhere the score is left alone.
    if (player && player->runnerFollower && TryGetPreEndingDepth(*level, player->runnerFollower->ActiveRoadDistance(), depth))
      if (HighScoreTracker* tracker = highScoreTracker.Get()) tracker->TryUpdateHighScore(depth);
    SetPreEndingBreakablesActive(*level, false);
  }
  // A pending timer means this death is already being handled. A repeated event must not play the
  // moment again or put off the report.
  if (_deathTimer) return;
  if (player) DeathMoment::Play(player->transform(), cameraController.Get());
  _deathTimer = engine::Timers::Of(scene()).After(
      this, kDeathReportDelay,
      [this] {
        // Cleared before Finish, whose listeners may unload the level: UnloadGameplay would
        // otherwise try to cancel the timer that is just firing.
        _deathTimer = {};
        Finish(false);
      },
      engine::TimerClock::Real);
}

void GameplayController::Player_OnLevelFinished() {
  RunnerLevel* level = _level.Get();
  if (!level) return;
  // Success is reported when the ending sequence calls back. Clearing the high score and storing
  // the finished count below do not wait for that callback.
  level->PlayEndingSequence([this] { Finish(true); });
  if (HighScoreTracker* tracker = highScoreTracker.Get()) tracker->ClearHighScore();
  SetPreEndingBreakablesActive(*level, false);
  SetFullyFinishedLevelCount(FullyFinishedLevelCount() + 1);
}

void GameplayController::Finish(bool success) {
  // Cleared before the listeners run, so money they pay out as a reward is not added to the amount
  // earned in the level.
  _isActive = false;
  const LevelManager* levels = levelManager.Get();
  engine::LogInfo(engine::Str("level ", levels ? levels->ReadableLinearLevelIndex() : 0, " finished: success ",
                              success ? "true" : "false", ", money earned ", _earnedSoftCurrencyInLevel));
  if (success) AudioManager::PlaySound(SoundID::Success, true, 1.f, false);
  OnGameplayFinished.Invoke(success);
}

// --- Links to the camera, the upgrades and the pre-ending road -------------------------------

void GameplayController::InitializeUpgrades(PlayerWallet* wallet) {
  UpgradesController* upgrades = upgradesController.Get();
  if (!upgrades) return;
  if (wallet) upgrades->Initialize(*wallet, _evolveProgressTracker->GetCumulativeProgressEvolveValueUntilMaxLevel());
  else engine::LogWarning("GameplayController: no main wallet; the upgrades are not for sale");
  // Made with or without a wallet. Without one the upgrades controller is not initialised here,
  // but its upgrade events are still handled.
  _subscriptions += upgrades->OnItemUpgraded.Subscribe(
      [this](UpgradeItemBase* item, int readableLevel) { UpgradesController_OnItemUpgraded(item, readableLevel); });
}

void GameplayController::ApplyIncomeMultiplier(PlayerWallet& wallet) {
  // Sets the multiplier the wallet starts with; later upgrades of the income item reach it through
  // UpgradesController_OnItemUpgraded.
  if (UpgradesController* upgrades = upgradesController.Get())
    if (auto* income = upgrades->GetUpgradeItem<IncomeUpgradeItem>()) wallet.SetIncomeMultiplier(income->Effect());
}

void GameplayController::InitializeUpgradeVisuals() {
  UpgradesController* upgrades = upgradesController.Get();
  if (IUpgradeVisualEffector* effector = upgradeVisualEffector.Get(); upgrades && effector) effector->Initialize(*upgrades);
}

void GameplayController::ApplyUpgradesRemoteConfig() {
  if (UpgradesController* upgrades = upgradesController.Get()) upgrades->ApplyRemoteConfig();
}

void GameplayController::UpgradesController_OnItemUpgraded(UpgradeItemBase* item, int /*readableLevelIndex*/) {
  // Each kind of item has its own target: income goes to the wallet, evolve to the tracker. Any
  // other item resends the three attacker stats together, which spares a branch for each of them.
  if (dynamic_cast<IncomeUpgradeItem*>(item)) {
    if (PlayerWallet* wallet = MainWallet()) wallet->SetIncomeMultiplier(item->Effect());
  } else if (dynamic_cast<EvolveUpgradeItem*>(item)) {
    // The effect goes into the persistent progress, not the temporary progress that turrets feed
    // during a level. If it brings a new evolve level, the tracker's own event changes the gun.
    _evolveProgressTracker->AddToPersistent(item->Effect());
  } else {
    if (RunnerLevel* level = _level.Get()) SendUpgradeStats(*level);
    UpdateDamageTexts();
  }
}

namespace {
// A missing controller or item counts as an effect of 0, so damage and attacker stats can be
// worked out without upgrades.
template <typename Item>
float EffectOf(const engine::Ref<UpgradesController>& controller) {
  const UpgradesController* upgrades = controller.Get();
  const Item* item = upgrades ? upgrades->GetUpgradeItem<Item>() : nullptr;
  return item ? item->Effect() : 0.f;
}
}  // namespace

float GameplayController::UpgradeEffectPower() const { return EffectOf<PowerUpgradeItem>(upgradesController); }
float GameplayController::UpgradeEffectRate() const { return EffectOf<RateUpgradeItem>(upgradesController); }
float GameplayController::UpgradeEffectRange() const { return EffectOf<RangeUpgradeItem>(upgradesController); }

void GameplayController::SendUpgradeStats(RunnerLevel& level) {
  level.UpdateAttackerContainerManagerUpgradeStats(UpgradeEffectPower(), UpgradeEffectRate(), UpgradeEffectRange());
}

void GameplayController::InitializeCamera() {
  if (CameraController* camera = cameraController.Get()) camera->Initialize();
}

void GameplayController::PointCameraAt(MainPlayerController& player) {
  CameraController* camera = cameraController.Get();
  if (!camera) return;
  camera->SetTarget(&player.transform());
  // A player without a follower has no road pivot, and the camera is then given null.
  camera->SetPivot(player.runnerFollower ? player.runnerFollower->RoadPivotTransform() : nullptr);
}

void GameplayController::ApplyCameraStageParameters(GameplayStage stage, bool instant) {
  if (CameraController* camera = cameraController.Get()) camera->ApplyStageParameters(stage, instant);
}

bool GameplayController::TryGetPreEndingDepth(RunnerLevel& level, float roadDistance, int& depth) const {
  const PreEndingSplineRoad* road = level.roadManager ? level.roadManager->PreEndingRoad() : nullptr;
  // The caller may use depth only when this returns true; a level without a pre-ending road gives
  // false and leaves depth untouched.
  return road && road->TryGetDepthIndexForRoadDistance(roadDistance, depth);
}

void GameplayController::SetPreEndingBreakablesActive(RunnerLevel& level, bool active) {
  // dynamic_cast gives null for a null pointer as well as for another type, so a level without
  // these breakables is skipped.
  if (auto* breakables = dynamic_cast<PreEndingRoadBreakableManager*>(level.preEndingRoadBreakableManager))
    breakables->SetActiveState(active);
}

void GameplayController::OnDestroyed() {
  _levelSubscriptions.Clear();
  _subscriptions.Clear();
  // Only an initialised controller has installed these sources, so one that was never initialised
  // must not wipe those of another. Left in place, they would call into a destroyed object.
  if (_isInitialized) {
    SwordGateGameplay::GunDataCollectionManagerSource() = nullptr;
    SwordGateGameplay::FinalDamageSource() = nullptr;
    MathGateLimitIndex::Source() = nullptr;
  }
  // The listeners are dropped last, after the controller has stopped reacting to the events of
  // others.
  OnGameplayFinished.Clear();
  OnGameplayStageChanged.Clear();
  OnGatePassed.Clear();
  OnSwordsGained.Clear();
  OnEvolved.Clear();
}

}  // namespace game
