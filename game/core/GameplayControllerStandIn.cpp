/*
 * Carries one attempt at a level from preparation to finish. PrepareGameplay ties a spawned player
 * and the level together through event subscriptions; after that, gates, swords and evolves arrive
 * as events that change stats and end in UpdateDamageTexts. Subscriptions of one attempt sit in a
 * bag that UnloadGameplay empties, while the tracker's bag outlives attempts. Initialize must come
 * first, and a finish is reported only after StartGameplay.
 */
#include "game/core/GameplayControllerStandIn.h"

#include <cmath>
#include <string>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameConfigs.h"
#include "game/elements/EnemyManager.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/SwordGateManager.h"
#include "game/elements/TurretManager.h"
#include "game/elements/SwordManager.h"
#include "game/elements/TurretVisualLevel.h"
#include "game/gates/MathGateType.h"
#include "game/player/GunDataVisual.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/GunDataCollectionManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"

namespace game {

namespace {
// The player's height is replaced by this when its position goes to the attackers.
constexpr float kAimHeight = 0.85f;
}  // namespace

// Defined here, not in the header, because the unique_ptr member needs the full
// EvolveProgressTracker type, which the header only declares.
GameplayControllerStandIn::GameplayControllerStandIn() = default;
GameplayControllerStandIn::~GameplayControllerStandIn() = default;

void GameplayControllerStandIn::Initialize() {
  if (bulletToNumberConvertor) bulletToNumberConvertor->Initialize();
  if (gunDataCollectionManager) gunDataCollectionManager->Initialize();
  const int maxEvolveLevel = gunDataCollectionManager ? gunDataCollectionManager->mainGunDataCollection.MaxLevelIndex() : 0;
  // Emptied before the tracker is replaced, so a second Initialize leaves no subscription to the
  // old one.
  _trackerSubscriptions.Clear();
  _evolveProgressTracker = std::make_unique<EvolveProgressTracker>(GameConfigs::Instance().EvolveProgressTargetPerLevel,
                                                                   std::max(0, maxEvolveLevel));
  _trackerSubscriptions += _evolveProgressTracker->OnProgressChanged.Subscribe(
      [this](bool evolved, int evolveLevel, float) { EvolveProgressChanged(evolved, evolveLevel); });
  if (swordManager) swordManager->Initialize();
  // Both answerers capture this object, so they must not outlive it; OnDestroyed resets them.
  SwordGateGameplay::GunDataCollectionManagerSource() = [this] { return gunDataCollectionManager; };
  SwordGateGameplay::FinalDamageSource() = [this](const GunData& gun) { return GetFinalDamage(gun); };
  _isInitialized = true;
}

MainPlayerController* GameplayControllerStandIn::PrepareGameplay(RunnerLevel& level, int gunLevel) {
  if (!_isInitialized || !gunDataCollectionManager || !swordManager) {
    engine::LogError("gameplay stand-in: PrepareGameplay before Initialize, or without gun data or sword manager");
    return nullptr;
  }
  // Must precede the assignment of _level, since unloading resets that reference. It also makes
  // preparing twice in a row replace the first player.
  UnloadGameplay();
  _level = &level;
  _earnedPowerGateValuePercentInLevel = 0.f;
  if (_evolveProgressTracker) _evolveProgressTracker->LevelPrepared();
  const GunData gun = gunDataCollectionManager->GetGunData(GunType::Main, gunLevel);
  // The look first: a turret makes its thrower with its first visual level, and the stats go to it.
  level.UpdateAttackerContainerManagersTurretVisualLevel(
      TurretVisualLevel::FromRateProgress(upgradeEffects.rate, gun.rate));
  level.UpdateAttackerContainerManagerBaseStats(gun.power, gun.rate, gun.range);
  level.UpdateAttackerContainerManagerUpgradeStats(upgradeEffects.power, upgradeEffects.rate, upgradeEffects.range);
  // The turrets raise this event, but it is kept with the player's subscriptions so that it ends
  // with the attempt.
  if (auto* turrets = level.GetManager<TurretManager>())
    _playerSubscriptions += turrets->OnEvolveProgressIncrementEarned.Subscribe([this](float value) {
      if (_evolveProgressTracker) _evolveProgressTracker->AddToTemporary(value);
    });
  swordManager->LevelPrepared();

  MainPlayerController* player = engine::Spawn(mainPlayerControllerTemplate, &sceneObject());
  if (!player) return nullptr;
  _mainPlayer = player;
  player->Initialize(level);
  player->PostInitialize(*swordManager);
  player->Prepare(gun);

  _playerSubscriptions += player->OnDeath.Subscribe([this] { Finish(false); });
  _playerSubscriptions += player->OnLevelFinished.Subscribe([this] { Finish(true); });
  _playerSubscriptions += player->OnActiveGunDataVisualChanged.Subscribe([this](int swordLevel) {
    RunnerLevel* l = _level.Get();
    if (!l) return;
    const GunData g = gunDataCollectionManager->GetGunData(GunType::Main, swordLevel);
    l->UpdateAttackerContainerManagerBaseStats(g.power, g.rate, g.range);
    UpdateDamageTexts();
  });
  _playerSubscriptions += player->OnInteractWithGate.Subscribe(
      [this](const MathGateTypeBase* gateType, float number) { GatePassed(gateType, number); });
  _playerSubscriptions += player->OnInteractWithSwordGate.Subscribe([this](ISwordGateContact& gate) { SwordGateTouched(gate); });
  if (RunnerFollowerBase* follower = player->runnerFollower) {
    _playerSubscriptions += follower->OnMoving.Subscribe([this] {
      MainPlayerController* p = _mainPlayer.Get();
      RunnerLevel* l = _level.Get();
      // _isActive is still false during the teleport below, so a move raised by it is not
      // forwarded to the attackers.
      if (!_isActive || !p || !l || !p->runnerFollower) return;
      const engine::vec3 position = p->transform().Position();
      l->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({position.x, kAimHeight, position.z},
                                                                          p->runnerFollower->ActiveRoadDistance());
    });
    follower->TeleportToPosition(GameConfigs::Instance().MainPlayerStartDistance, 0.f);
  }
  player->ChangeStageMode(GameplayStage::Runner);
  UpdateDamageTexts();
  return player;
}

void GameplayControllerStandIn::GatePassed(const MathGateTypeBase* gateType, float number) {
  RunnerLevel* level = _level.Get();
  if (!level) return;
  // Only power gates count towards the sword damage percent; other gate types just go to the
  // attackers. The number is signed, so +10 followed by -4 leaves 6.
  if (dynamic_cast<const PowerMathGateType*>(gateType)) _earnedPowerGateValuePercentInLevel += number;
  level->UpdateAttackerContainerManagersGateStats(gateType, number);
  UpdateDamageTexts();
  OnGatePassed.Invoke(gateType, number);
}

void GameplayControllerStandIn::SwordGateTouched(ISwordGateContact& contact) {
  auto* gate = dynamic_cast<SwordGate*>(&contact);
  if (!gate || !gunDataCollectionManager || !swordManager) return;
  const auto [level, count] = gate->Consume();
  // The gate counts levels from one and the gun data from zero: a gate of level 3 gives the gun of
  // level 2.
  const GunData g = gunDataCollectionManager->GetGunData(GunType::Main, level - 1);
  // Counts accepted swords only: with a count of 3 and a refusal on the third offer, listeners get
  // 2. A count of zero offers nothing but is still reported.
  int gained = 0;
  while (gained < count && swordManager->TryAdd(g)) ++gained;
  UpdateDamageTexts();
  OnSwordsGained.Invoke(level, gained);
}

void GameplayControllerStandIn::EvolveProgressChanged(bool evolved, int evolveLevel) {
  MainPlayerController* player = _mainPlayer.Get();
  // Plain progress without an evolve changes nothing here, and an evolve with no player alive is
  // dropped.
  if (!evolved || !player || !gunDataCollectionManager) return;
  player->Prepare(gunDataCollectionManager->GetGunData(GunType::Main, evolveLevel));
  UpdateDamageTexts();
  OnEvolved.Invoke(evolveLevel);
}

// Adds the upgrade, gate and gun percents and maps the sum linearly onto the configured damage
// range. For example, with a maximum percent of 200 and damage from 10 to 30, a sum of 20 + 30 +
// 50 = 100 gives t = 0.5 and damage 20. Sums outside the range stop at its ends.
float GameplayControllerStandIn::GetFinalDamage(const GunData& g) const {
  const GameConfigs& configs = GameConfigs::Instance();
  const float percent = upgradeEffects.power + _earnedPowerGateValuePercentInLevel + g.power;
  // A maximum of zero or less would make the division meaningless, so it yields the minimum
  // damage.
  const float t = configs.GunStatMaxPercent > 0.f ? std::clamp(percent / configs.GunStatMaxPercent, 0.f, 1.f) : 0.f;
  return configs.GunMinPowerDamage + (configs.GunMaxPowerDamage - configs.GunMinPowerDamage) * t;
}

int GameplayControllerStandIn::GetFinalDamageIfEquippedGunData(int level) const {
  if (!gunDataCollectionManager) return 0;
  return static_cast<int>(std::floor(GetFinalDamage(gunDataCollectionManager->GetGunData(GunType::Main, level))));
}

// Every sword in the queue shows the damage it would deal in hand; the one in hand shows it over
// the player's head too.
void GameplayControllerStandIn::UpdateDamageTexts() {
  if (!swordManager) return;
  MainPlayerController* player = _mainPlayer.Get();
  const GunDataVisual* active = swordManager->ActiveSword();
  for (const engine::Ref<GunDataVisual>& ref : swordManager->SwordsList()) {
    GunDataVisual* visual = ref.Get();
    if (!visual) continue;
    const int damage = GetFinalDamageIfEquippedGunData(visual->Level());
    // The text over the head is written only when the active sword is found in the list; otherwise
    // it keeps its last value.
    if (visual == active && player && player->damageValueText) player->damageValueText->text = std::to_string(damage);
    visual->SetBadgeDamageText(damage);
  }
  // The sword gates get their damage from GetFinalDamage too, so their boxes are refreshed
  // whenever the percent may have moved.
  if (RunnerLevel* level = _level.Get())
    if (auto* gates = level->GetManager<SwordGateManager>())
      for (SwordGate* gate : gates->SwordGates)
        if (gate) gate->UpdateBoxesTexts();
}

void GameplayControllerStandIn::StartGameplay() {
  MainPlayerController* player = _mainPlayer.Get();
  if (!player) return;
  _isActive = true;
  if (RunnerLevel* level = _level.Get())
    if (auto* enemies = level->GetManager<EnemyManager>()) enemies->ActivateAllEnemies();
  player->SetActiveState(true);
  player->ChangeSwordHoldingModeToRun(true);
}

// Only the first death or road end of a running attempt is reported. The flag drops before the
// event, so a listener that causes another finish does not raise it twice.
void GameplayControllerStandIn::Finish(bool success) {
  if (!_isActive) return;
  _isActive = false;
  OnGameplayFinished.Invoke(success);
}

// Subscriptions go first, so nothing raised while the player is destroyed comes back here. It may
// be called with nothing prepared, and it reports no finish.
void GameplayControllerStandIn::UnloadGameplay() {
  _playerSubscriptions.Clear();
  _isActive = false;
  if (MainPlayerController* player = _mainPlayer.Get()) scene().Destroy(&player->sceneObject());
  _mainPlayer.Reset();
  _level.Reset();
}

void GameplayControllerStandIn::OnDestroyed() {
  _playerSubscriptions.Clear();
  _trackerSubscriptions.Clear();
  // An object that was never initialized installed no answerers, so it leaves those of another
  // instance alone.
  if (_isInitialized) {
    SwordGateGameplay::GunDataCollectionManagerSource() = nullptr;
    SwordGateGameplay::FinalDamageSource() = nullptr;
  }
  OnGameplayFinished.Clear();
}

}  // namespace game
