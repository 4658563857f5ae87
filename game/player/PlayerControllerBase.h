#pragma once
// PlayerControllerBase: a character that runs along the level's road on its runner follower.
//
// - Initialize(level): initialises the follower on the level's road manager and switches it off,
//   runs OnInitialize, then IsInitialized. SetActiveState starts and stops the run (only on a change).
// - Each frame, once initialized: OnUpdate, then "IsMoving" from the follower.
// - Die(): once; stops for good (the follower's updates too), fires "IsDead", raises OnDeath,
//   then PostDeath.
// - CollideWithObstacle: a knock-back: stopped and sliding back for hitEffectFadeOutDuration
//   seconds of game time, then running forward again. Every hit starts its own timer.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class IPlayerObstacle;
class PlayerAnimatorController;
class RunnerFollowerBase;
class RunnerLevel;

class PlayerControllerBase : public engine::Component {
 public:
  RunnerFollowerBase* runnerFollower = nullptr;
  PlayerAnimatorController* playerAnimatorController = nullptr;  // optional
  float hitEffectFadeOutDuration = 1.f;

  RunnerLevel* GetRunnerLevel() const { return _runnerLevel; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  bool IsDead() const { return _isDead; }

  void Initialize(RunnerLevel& runnerLevel);
  void SetActiveState(bool isActive);
  void Die();
  void CollideWithObstacle(IPlayerObstacle& obstacle);

  engine::Event<> OnDeath;

  void Update() override;
  void OnDestroyed() override;

 protected:
  virtual void OnInitialize() = 0;
  virtual void ActiveStateChanged(bool isActive) = 0;
  virtual void OnUpdate() = 0;
  virtual void PostDeath() = 0;

 private:
  RunnerLevel* _runnerLevel = nullptr;
  bool _isInitialized = false;
  bool _isActive = false;
  bool _isDead = false;
};

}  // namespace game
