#pragma once
// ObstacleBase: the base of the things that stand or move on the road and meet the runner: obstacles
// that knock the main player back and wear out, and speed bands that only change its speed (the
// player's side of the contact is in MainPlayerController, through IPlayerObstacle).
//
// - Initialize() (RunnerLevelObject) runs the leaf's OnInitialize, then marks it initialised; the
//   ObstacleManager does this for each of its obstacles once.
// - Obstacles with hits (Health() not null) set their health to ObstacleHitCount in InitializeHealth()
//   and lose one hit each time a trigger contact with the main player's layer begins, on this object
//   or, through contactRelay, on a collider elsewhere in the obstacle (a moving part). The hit that
//   empties them raises OnBeforeDestroyed once; an emptied obstacle takes no more hits.
// - OnBeforeDestroyed subscribers are dropped on destruction.
#include <optional>

#include "engine/core/Event.h"
#include "game/player/seams/PlayerContactSeams.h"
#include "game/runner/RunnerLevelObject.h"

namespace engine {
class Collider;
}

namespace game {

class HealthSystem;
class PhysicEventsListener;

enum class MovementType { None = 0, Dynamic = 1, Static = 2 };

class ObstacleBase : public RunnerLevelObject, public IPlayerObstacle {
 public:
  // The contacts of the obstacle's collider when that collider sits on another object (a patrolling
  // or spinning part); empty when the collider is on this object.
  PhysicEventsListener* contactRelay = nullptr;

  virtual game::MovementType MovementType() const = 0;
  std::optional<SlideDirection> SpeedBandDirection() const override { return std::nullopt; }
  // Puts the obstacle on the road again (a level refresh); leaves may lay themselves out first.
  virtual void Revalidate();

  engine::Event<ObstacleBase&> OnBeforeDestroyed;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroyed() override;

 protected:
  virtual HealthSystem* Health() const { return nullptr; }
  void InitializeHealth();
  void OnBeforeDestroyedMethod();

 private:
  void ContactBegan(engine::Collider& other);

  engine::Subscription _deathSubscription;
  engine::Subscription _relaySubscription;
};

}  // namespace game
