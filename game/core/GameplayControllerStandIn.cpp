#include "game/core/GameplayControllerStandIn.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameConfigs.h"
#include "game/elements/SwordManager.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/GunDataCollectionManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"

namespace game {

namespace {
// The player's height is replaced by this when its position goes to the attackers.
constexpr float kAimHeight = 0.85f;
}  // namespace

void GameplayControllerStandIn::Initialize() {
  if (bulletToNumberConvertor) bulletToNumberConvertor->Initialize();
  if (gunDataCollectionManager) gunDataCollectionManager->Initialize();
  if (swordManager) swordManager->Initialize();
  _isInitialized = true;
}

MainPlayerController* GameplayControllerStandIn::PrepareGameplay(RunnerLevel& level, int gunLevel) {
  if (!_isInitialized || !gunDataCollectionManager || !swordManager) {
    engine::LogError("gameplay stand-in: PrepareGameplay before Initialize, or without gun data or sword manager");
    return nullptr;
  }
  UnloadGameplay();
  _level = &level;
  const GunData gun = gunDataCollectionManager->GetGunData(GunType::Main, gunLevel);
  level.UpdateAttackerContainerManagerBaseStats(gun.power, gun.rate, gun.range);
  swordManager->LevelPrepared();

  MainPlayerController* player = engine::Spawn(mainPlayerControllerTemplate, &sceneObject());
  if (!player) return nullptr;
  _mainPlayer = player;
  player->Initialize(level);
  player->PostInitialize(*swordManager);
  player->Prepare(gun);
  ShowDamage(gun);

  _playerSubscriptions += player->OnDeath.Subscribe([this] { Finish(false); });
  _playerSubscriptions += player->OnLevelFinished.Subscribe([this] { Finish(true); });
  _playerSubscriptions += player->OnActiveGunDataVisualChanged.Subscribe([this](int swordLevel) {
    RunnerLevel* l = _level.Get();
    if (!l) return;
    const GunData g = gunDataCollectionManager->GetGunData(GunType::Main, swordLevel);
    l->UpdateAttackerContainerManagerBaseStats(g.power, g.rate, g.range);
    ShowDamage(g);
  });
  if (RunnerFollowerBase* follower = player->runnerFollower) {
    _playerSubscriptions += follower->OnMoving.Subscribe([this] {
      MainPlayerController* p = _mainPlayer.Get();
      RunnerLevel* l = _level.Get();
      if (!_isActive || !p || !l || !p->runnerFollower) return;
      const engine::vec3 position = p->transform().Position();
      l->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({position.x, kAimHeight, position.z},
                                                                          p->runnerFollower->ActiveRoadDistance());
    });
    follower->TeleportToPosition(GameConfigs::Instance().MainPlayerStartDistance, 0.f);
  }
  player->ChangeStageMode(GameplayStage::Runner);
  return player;
}

// The sword's damage over the player's head, whole (no upgrades or gates stand in yet).
void GameplayControllerStandIn::ShowDamage(const GunData& gun) {
  MainPlayerController* player = _mainPlayer.Get();
  if (player && player->damageValueText)
    player->damageValueText->text = std::to_string(static_cast<int>(std::floor(gun.powerDamage)));
}

void GameplayControllerStandIn::StartGameplay() {
  MainPlayerController* player = _mainPlayer.Get();
  if (!player) return;
  _isActive = true;
  player->SetActiveState(true);
  player->ChangeSwordHoldingModeToRun(true);
}

void GameplayControllerStandIn::Finish(bool success) {
  if (!_isActive) return;
  _isActive = false;
  OnGameplayFinished.Invoke(success);
}

void GameplayControllerStandIn::UnloadGameplay() {
  _playerSubscriptions.Clear();
  _isActive = false;
  if (MainPlayerController* player = _mainPlayer.Get()) scene().Destroy(&player->sceneObject());
  _mainPlayer.Reset();
  _level.Reset();
}

void GameplayControllerStandIn::OnDestroyed() {
  _playerSubscriptions.Clear();
  OnGameplayFinished.Clear();
}

}  // namespace game
