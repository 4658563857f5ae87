#pragma once
// MainPlayerController: the player's character. It wears one of two looks, holds the sword in hand,
// catches and deflects projectiles every frame, and reports gates, sword gates, the end of the road
// and death to the gameplay controller through its events.
//
// Order of calls (the gameplay controller): create, Initialize(level), PostInitialize(swordManager),
// Prepare(gunData), subscribe; SetActiveState(true) starts the run.
// - Each frame: the catcher deflects up to two projectiles; with a sword in hand OnProjectilesDeflected
//   is raised (skills add their shots there), the sword loses that many deflections (an empty sword
//   gives way to the next one in the queue), the count text shows the sword now in hand, the slash
//   particles, the look's swing and the deflect sound play. Without a sword, deflections cost nothing.
// - Trigger contacts by the other collider's layer: "MathGate" passes the gate's side under the player
//   (a hidden side does nothing; a subtraction reports its number negated), "SwordGate" reports the
//   gate, "Obstacle" knocks back (a speed band only scales the speed while inside),
//   "PreEndingBreakable" kills.
// The gates and obstacles are found through PlayerContactSeams.h.
#include <memory>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "game/core/config/GameplayStage.h"
#include "game/player/BulletCatcher.h"
#include "game/player/guns/GunData.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/ISkillHost.h"
#include "game/player/MainPlayerControllerVisualBase.h"
#include "game/player/stats/ModifierValue.h"
#include "game/player/seams/PlayerContactSeams.h"
#include "game/player/PlayerControllerBase.h"
#include "game/player/ProjectileThrower.h"
#include "game/player/SkillController.h"

namespace game {

class GunDataVisual;
class RunnerFollowerInput;
class SwordManager;

class MainPlayerController final : public PlayerControllerBase, public ISkillHost {
 public:
  engine::CharacterController* characterController = nullptr;
  RunnerFollowerInput* runnerFollowerInput = nullptr;
  BulletCatcher* bulletCatcher = nullptr;
  SkillController* skillController = nullptr;
  engine::Text3D* deflectCountText = nullptr;
  engine::Text3D* damageValueText = nullptr;
  engine::ParticleSystem* swordSlashParticleSystem = nullptr;
  ProjectileThrower* projectileThrower = nullptr;
  MainPlayerControllerVisualBase* humanoidVisual = nullptr;
  MainPlayerControllerVisualBase* handVisual = nullptr;

  MainPlayerControllerVisualBase* ActiveVisual() const { return _activeVisual; }
  GunDataVisual* ActiveGunDataVisual() const;
  SwordManager* GetSwordManager() const { return _swordManager; }
  float SpeedBandFactor() const;

  void PostInitialize(SwordManager& swordManager);
  void Prepare(const GunData& gunData);
  void ChangeSwordHoldingModeToRun(bool isRun);
  void ChangeStageMode(GameplayStage gameplayStage);

  engine::Event<> OnLevelFinished;
  engine::Event<int> OnActiveGunDataVisualChanged;
  engine::Event<const MathGateTypeBase*, float> OnInteractWithGate;
  engine::Event<ISwordGateContact&> OnInteractWithSwordGate;
  ProjectilesDeflectedEvent OnProjectilesDeflectedEvent;

  // ISkillHost
  ProjectilesDeflectedEvent& OnProjectilesDeflected() override { return OnProjectilesDeflectedEvent; }
  GunDataVisual* ActiveSword() const override { return ActiveGunDataVisual(); }
  ProjectileThrower* SkillProjectileThrower() const override { return projectileThrower; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void ActiveStateChanged(bool isActive) override;
  void OnUpdate() override;
  void PostDeath() override {}

 private:
  void TakeNextSword();
  void ShowDeflectCount();
  void PassMathGate(IPassableMathGate& gate);
  void SwordManager_OnGunDataVisualReplaced(GunDataVisual& replaced);

  MainPlayerControllerVisualBase* _activeVisual = nullptr;
  engine::Ref<GunDataVisual> _activeGunDataVisual;
  SwordManager* _swordManager = nullptr;
  std::shared_ptr<TarselGames::Utilities::ModifierValue::StandardModifier> _speedBandModifier;
  engine::Subscription _gunExpiredSubscription;
  engine::Subscription _replacedSubscription;
  engine::Subscription _roadFinishedSubscription;
};

}  // namespace game
