#pragma once
// GameplayControllerStandIn: stands in for the gameplay controller until it exists. It makes the
// main player of a level in the order the real controller will use, so that the player, the sword
// manager and the gun data meet exactly as they will in the game:
//   Initialize():      bullet-number convertor, gun data, sword manager
//   PrepareGameplay(): the gun data of the level's gun level -> the level's base stats -> the sword
//                      manager's LevelPrepared -> a copy of mainPlayerControllerTemplate under this
//                      object -> Initialize(level) -> PostInitialize(swordManager) -> Prepare(gun) ->
//                      teleport to MainPlayerStartDistance, offset 0 -> the runner stage's speeds
//   StartGameplay():   the player runs, its sword in the running pose
//   UnloadGameplay():  the player goes
// While a level runs it forwards the player's position and a new sword's stats to the level, and
// raises OnGameplayFinished(true) at the end of the road, (false) on death. Its reactions:
//   StartGameplay(): every enemy of the level starts shooting (EnemyManager::ActivateAllEnemies)
//   preparing:       the turrets' visual level (from the rate progress) before any stats, so every
//                    turret has its thrower when the stats arrive
//   gate passed:     the gate's stat to every attacker through the level; the damage texts
//   sword gate:      Consume(), then the sword of the gate's level offered to the sword manager up
//                    to the reward count (stopping at the first refusal); the damage texts
//   evolve:          a broken crate's evolve value to the tracker's level progress; an evolve
//                    re-prepares the player with the gun of the new level
// Initialize() makes the evolve progress tracker and installs the sword gates' gun data and final
// damage answerers (SwordGateGameplay); they are taken back when this object goes.
// Seams left for what is not in the game yet: the upgrade effects (upgradeEffects; the rate
// effect also feeds the turrets' visual level), the notification creator (WorldNotice's shower)
// and the stored gate-limit index (MathGateLimitIndex::Source).
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/MainPlayerController.h"

namespace game {

class BulletToNumberConvertor;
class EvolveProgressTracker;
class GunDataCollectionManager;
class MathGateTypeBase;
class RunnerLevel;
class SwordManager;

class GameplayControllerStandIn final : public engine::Component {
 public:
  // The upgrade items' effects (percent), zero until the upgrades controller exists.
  struct UpgradeEffects {
    float power = 0.f, rate = 0.f, range = 0.f;
  };
  UpgradeEffects upgradeEffects;

  BulletToNumberConvertor* bulletToNumberConvertor = nullptr;
  GunDataCollectionManager* gunDataCollectionManager = nullptr;
  SwordManager* swordManager = nullptr;
  engine::Template<MainPlayerController> mainPlayerControllerTemplate;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  MainPlayerController* GetMainPlayerController() const { return _mainPlayer.Get(); }
  // Made by Initialize(); null before.
  EvolveProgressTracker* GetEvolveProgressTracker() const { return _evolveProgressTracker.get(); }

  void Initialize();
  // Null (after logging why) when the player could not be made.
  MainPlayerController* PrepareGameplay(RunnerLevel& level, int gunLevel);
  void StartGameplay();
  void UnloadGameplay();

  engine::Event<bool> OnGameplayFinished;
  // Raised after a passed gate's stat went to the attackers: (gate type, signed number).
  engine::Event<const MathGateTypeBase*, float> OnGatePassed;
  // Raised after a sword gate was touched: (the gate's level, swords the sword manager took).
  engine::Event<int, int> OnSwordsGained;
  // Raised after an evolve re-prepared the player: (the new gun level).
  engine::Event<int> OnEvolved;

  // The power percent the level's gates added so far (it raises the damage texts).
  float EarnedPowerGateValuePercentInLevel() const { return _earnedPowerGateValuePercentInLevel; }
  // floor of the damage a sword of `level` would deal now, with the upgrades and the level's gates.
  int GetFinalDamageIfEquippedGunData(int level) const;
  float GetFinalDamage(const GunData& gun) const;
  void UpdateDamageTexts();

  GameplayControllerStandIn();
  ~GameplayControllerStandIn() override;
  void OnDestroyed() override;

 private:
  void Finish(bool success);
  void GatePassed(const MathGateTypeBase* gateType, float number);
  void SwordGateTouched(ISwordGateContact& contact);
  void EvolveProgressChanged(bool evolved, int evolveLevel);

  bool _isInitialized = false;
  bool _isActive = false;
  float _earnedPowerGateValuePercentInLevel = 0.f;
  engine::Ref<MainPlayerController> _mainPlayer;
  engine::Ref<RunnerLevel> _level;
  engine::SubscriptionBag _playerSubscriptions;
  engine::SubscriptionBag _trackerSubscriptions;
  std::unique_ptr<EvolveProgressTracker> _evolveProgressTracker;
};

}  // namespace game
