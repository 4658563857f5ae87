/*
 * Joins the player's look, bullet catcher, skills, runner follower and sword queue, and turns
 * catches and trigger contacts into events. OnInitialize picks a look and sizes its hold
 * transform, PostInitialize links the sword manager, and Prepare fills the queue and draws the
 * first sword. The held sword is the main shared state: TakeNextSword sets it at the start, on
 * expiry and on replacement, while OnUpdate spends its deflections. Speed bands act through a
 * single multiplier on the follower's final speed, which the trigger handlers change and reset.
 */
#include "game/player/MainPlayerController.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/swords/SwordManager.h"
#include "game/feedback/AudioManager.h"
#include "game/player/BulletDeflector.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerFollowerInput.h"

namespace game {

using Modifier = TarselGames::Utilities::ModifierValue;

GunDataVisual* MainPlayerController::ActiveGunDataVisual() const { return _activeGunDataVisual.Get(); }

// Reads 1, the neutral factor, until OnInitialize has registered the modifier, and stays there
// when no runner follower is set.
float MainPlayerController::SpeedBandFactor() const { return _speedBandModifier ? _speedBandModifier->OperationValue() : 1.f; }

void MainPlayerController::OnInitialize() {
  const GameConfigs& configs = GameConfigs::Instance();
  // Only the chosen look is initialised; the other one is just hidden. The choice is made here
  // once, and the later sword and swing calls go through _activeVisual, which may be null.
  _activeVisual = configs.MainPlayerIsHand ? handVisual : humanoidVisual;
  if (_activeVisual) _activeVisual->Initialize();
  if (handVisual) handVisual->SetActiveState(configs.MainPlayerIsHand);
  if (humanoidVisual) humanoidVisual->SetActiveState(!configs.MainPlayerIsHand);
  if (playerAnimatorController && _activeVisual && _activeVisual->animator)
    playerAnimatorController->animator = _activeVisual->animator;

  if (projectileThrower) projectileThrower->Initialize(transform(), configs.MainPlayerProjectileTravelSpeed);
  if (skillController) skillController->Initialize(*this);
  if (_activeVisual && _activeVisual->swordHoldReferenceTransform) {
    engine::Transform& hold = *_activeVisual->swordHoldReferenceTransform;
    // Multiplies the scale already on the transform, so a second run would compound it: 2 with a
    // factor of 0.5 gives 1, then 0.5. Held swords sit under this transform at local scale 1 and
    // take their size from it.
    hold.SetLocalScale(hold.LocalScale() * configs.ActiveSwordLocalScale);
  }

  if (runnerFollower) {
    runnerFollower->baseMovementSpeed = configs.MainPlayerRunnerForwardSpeed;
    runnerFollower->baseAngularSpeed = configs.MainPlayerAngularSpeed;
  }
  if (runnerFollowerInput) runnerFollowerInput->inputRadiusInch = configs.MainPlayerInputRadiusInInch;

  if (bulletCatcher) {
    bulletCatcher->Initialize();
    bulletCatcher->SetActiveState(true);
    // The deflector gets detectRadius as it stands after the catcher's Initialize; a later change
    // to that field is not passed on from here.
    if (bulletCatcher->bulletDeflector && characterController)
      bulletCatcher->bulletDeflector->Initialize(*characterController, bulletCatcher->detectRadius);
  }
  if (_activeVisual) _activeVisual->ChangeSwordHoldingModeToRun(false);

  if (runnerFollower) {
    // The handle is kept so that trigger contacts can change this one multiplier in place instead
    // of adding a modifier for each band.
    _speedBandModifier = runnerFollower->FinalSpeed().AddModifier(Modifier::Operation::Multiply);
    _roadFinishedSubscription = runnerFollower->OnAllRoadFinished.Subscribe([this] {
      // Stops the run before raising the event, so listeners already find the player inactive.
      SetActiveState(false);
      OnLevelFinished.Invoke();
    });
  }
}

// Must come before Prepare, which returns without drawing a sword while the manager is unset. It
// also needs OnInitialize to have chosen the look, since the hold transform comes from there.
void MainPlayerController::PostInitialize(SwordManager& swordManager) {
  _swordManager = &swordManager;
  _replacedSubscription = swordManager.OnGunDataVisualReplaced.Subscribe(
      [this](GunDataVisual& replaced) { SwordManager_OnGunDataVisualReplaced(replaced); });
  if (_activeVisual && _activeVisual->swordHoldReferenceTransform)
    swordManager.SetPlayerReferenceParams(transform(), *_activeVisual->swordHoldReferenceTransform);
}

void MainPlayerController::Prepare(const GunData& gunData) {
  if (!_swordManager) return;
  // The work sits in the condition: up to five swords are added from the same gun data and the
  // first refusal ends the loop, so a refusal on the third try leaves two added.
  for (int i = 0; i < 5 && _swordManager->TryAdd(gunData); ++i) {
  }
  TakeNextSword();
}

void MainPlayerController::SwordManager_OnGunDataVisualReplaced(GunDataVisual& replaced) {
  // A replacement elsewhere in the queue leaves the hand alone; only losing the held sword calls
  // for a new draw.
  if (&replaced == ActiveGunDataVisual()) TakeNextSword();
}

void MainPlayerController::TakeNextSword() {
  // Dropped first, so that the expiry of the sword being left behind can no longer advance the
  // queue.
  _gunExpiredSubscription = {};
  GunDataVisual* sword = _swordManager ? _swordManager->TryGetNextSwordOnQueue() : nullptr;
  // Stored before ShowDeflectCount, which reads it. With an empty queue this is null: the text is
  // blanked and the method ends without raising the change event.
  _activeGunDataVisual = sword;
  ShowDeflectCount();
  if (!sword) return;
  OnActiveGunDataVisualChanged.Invoke(sword->Level());
  _gunExpiredSubscription = sword->OnGunExpired.Subscribe([this](GunDataVisual&) { TakeNextSword(); });
  if (_activeVisual && _activeVisual->swordHoldReferenceTransform) {
    engine::Transform& t = sword->transform();
    // A sword that came in this frame (level start, evolve, a replacement) is still growing to its
    // queue size; left running, that growth would end with the held sword at the queue's scale.
    sword->StopRevealScaleTweener();
    // Position, rotation and scale are all overwritten after the parenting, so the sword sits
    // exactly on the hold transform and follows its idle or run rotation.
    t.SetParent(_activeVisual->swordHoldReferenceTransform, false);
    t.SetLocalPosition(engine::vec3(0.f));
    t.SetLocalRotation(engine::Identity());
    t.SetLocalScale(engine::vec3(1.f));
    // Read after the parenting, so the sword's own target becomes its place in the hand and no
    // longer its place in the queue.
    sword->SetTargetWorldPosition(t.Position(), true);
  }
}

void MainPlayerController::ShowDeflectCount() {
  if (!deflectCountText) return;
  const GunDataVisual* sword = ActiveGunDataVisual();
  deflectCountText->text = sword ? std::to_string(sword->RemainingDeflectCount()) : std::string();
}

void MainPlayerController::ChangeSwordHoldingModeToRun(bool isRun) {
  if (_activeVisual) _activeVisual->ChangeSwordHoldingModeToRun(isRun);
}

void MainPlayerController::ChangeStageMode(GameplayStage gameplayStage) {
  if (!runnerFollower) return;
  const GameConfigs& configs = GameConfigs::Instance();
  const bool miniGame = gameplayStage == GameplayStage::MiniGame;
  // Only the base value changes; the speed band multiplier is a separate modifier and is not
  // touched by a stage change.
  runnerFollower->FinalSpeed().SetBaseValue(miniGame ? configs.MainPlayerMiniGameForwardSpeed
                                                     : configs.MainPlayerRunnerForwardSpeed);
  runnerFollower->moveTweenSpeed = miniGame ? configs.MainPlayerMiniGameMoveTweenSpeed : configs.MainPlayerRunnerMoveTweenSpeed;
}

void MainPlayerController::ActiveStateChanged(bool isActive) {
  // Steering follows the active state, so input is switched off together with the run.
  if (runnerFollowerInput) runnerFollowerInput->SetActiveState(isActive);
}

void MainPlayerController::OnUpdate() {
  if (!bulletCatcher) return;
  // Catching comes before the sword check, so projectiles are still deflected with an empty hand;
  // only the rewards and effects below are skipped.
  const int count = bulletCatcher->PerformBulletCatchWork();
  GunDataVisual* sword = ActiveGunDataVisual();
  if (count <= 0 || !sword) return;
  // Raised before the sword is charged, so that listeners asking for ActiveSword still get the one
  // that made the deflection, even if this was its last.
  OnProjectilesDeflectedEvent.Invoke(bulletCatcher->CatchedProjectiles(), count);
  sword->DecreaseDeflectCount(count);  // an emptied sword puts the next one in hand
  ShowDeflectCount();
  if (swordSlashParticleSystem) swordSlashParticleSystem->Emit(count);
  if (_activeVisual) _activeVisual->PerformDeflectMotion();
  AudioManager::PlaySound(SoundID::SwordDeflect, true, 1.f, false);
}

// A negative index means that no side was found for the player's position. The event goes out
// before the side is consumed, and a subtraction of 5 is reported as -5.
void MainPlayerController::PassMathGate(IPassableMathGate& gate) {
  const IPassableMathGate::Sub sub = gate.GetMathGateSubForPosition(transform().Position());
  if (sub.index < 0 || sub.isHidden) return;
  OnInteractWithGate.Invoke(sub.gateType, sub.isSubtraction ? -sub.operationNumber : sub.operationNumber);
  gate.ConsumeMathGateSub(sub);
}

void MainPlayerController::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  const int layer = object.Layer();
  if (layer == TagsAndLayers::MathGateLayerIndex()) {
    if (auto* gate = object.GetComponentInParent<IPassableMathGate>(true)) PassMathGate(*gate);
  } else if (layer == TagsAndLayers::SwordGateLayerIndex()) {
    if (auto* gate = object.GetComponentInParent<ISwordGateContact>(true)) OnInteractWithSwordGate.Invoke(*gate);
  } else if (layer == TagsAndLayers::ObstacleLayerIndex()) {
    auto* obstacle = object.GetComponentInParent<IPlayerObstacle>(true);
    if (!obstacle) return;
    // A direction marks the obstacle as a speed band, which changes the multiplier and nothing
    // else; an obstacle without one knocks the player back and plays the hit sound.
    if (const auto direction = obstacle->SpeedBandDirection()) {
      if (_speedBandModifier)
        _speedBandModifier->ChangeOperationValue(*direction == IPlayerObstacle::SlideDirection::Forward
                                                     ? GameConfigs::Instance().SpeedBandSpeedUpMultiplier
                                                     : GameConfigs::Instance().SpeedBandSlowDownMultiplier);
    } else {
      CollideWithObstacle(*obstacle);
      AudioManager::PlaySound(SoundID::HitObstacle, true, 1.f, false);
    }
  } else if (layer == TagsAndLayers::PreEndingBreakableLayerIndex()) {
    Die();
  }
}

void MainPlayerController::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  if (object.Layer() != TagsAndLayers::ObstacleLayerIndex()) return;
  auto* obstacle = object.GetComponentInParent<IPlayerObstacle>(true);
  // Only speed bands reset the multiplier; leaving an ordinary obstacle must not touch it, as
  // entering one never set it.
  if (obstacle && obstacle->SpeedBandDirection() && _speedBandModifier) _speedBandModifier->ResetOperationValue();
}

void MainPlayerController::OnDestroyed() {
  PlayerControllerBase::OnDestroyed();
  _replacedSubscription = {};
  _gunExpiredSubscription = {};
  _roadFinishedSubscription = {};
  OnLevelFinished.Clear();
  OnActiveGunDataVisualChanged.Clear();
  OnInteractWithGate.Clear();
  OnInteractWithSwordGate.Clear();
  OnProjectilesDeflectedEvent.Clear();
}

}  // namespace game
