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
// raises OnGameplayFinished(true) at the end of the road, (false) on death.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/MainPlayerController.h"

namespace game {

class BulletToNumberConvertor;
class GunDataCollectionManager;
class RunnerLevel;
class SwordManager;

class GameplayControllerStandIn final : public engine::Component {
 public:
  BulletToNumberConvertor* bulletToNumberConvertor = nullptr;
  GunDataCollectionManager* gunDataCollectionManager = nullptr;
  SwordManager* swordManager = nullptr;
  engine::Template<MainPlayerController> mainPlayerControllerTemplate;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  MainPlayerController* GetMainPlayerController() const { return _mainPlayer.Get(); }

  void Initialize();
  // Null (after logging why) when the player could not be made.
  MainPlayerController* PrepareGameplay(RunnerLevel& level, int gunLevel);
  void StartGameplay();
  void UnloadGameplay();

  engine::Event<bool> OnGameplayFinished;

  void OnDestroyed() override;

 private:
  void Finish(bool success);
  void ShowDamage(const GunData& gun);

  bool _isInitialized = false;
  bool _isActive = false;
  engine::Ref<MainPlayerController> _mainPlayer;
  engine::Ref<RunnerLevel> _level;
  engine::SubscriptionBag _playerSubscriptions;
};

}  // namespace game
