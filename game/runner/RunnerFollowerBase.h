#pragma once
// RunnerFollowerBase: moves its object along the level's roads by itself: forward along the road
// distance at FinalSpeed, sideways by the steering input, easing its world position towards the road
// point every frame. A "RoadPivot" child sits on the centre line beside it, facing along the road.
//
// Per frame (when initialised): FinalSpeed.Update(); speed (FinalSpeed when active; when inactive 0
// going forward, or -0.5 x FinalSpeed for a knock-back); distance += speed x dt; steering moves the
// offset, kept inside the road by the body's width; the velocity eases towards the road point
// (moveTweenSpeed x dt of the way, at most all of it); the variant applies it in PostMovementUpdate.
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "game/player/stats/ModifierValue.h"
#include "game/runner/roads/RoadBase.h"

namespace game {

class RoadManager;

class RunnerFollowerBase : public engine::Component {
 public:
  enum class MoveDirection : int { Forward = 1, Backward = -1 };

  float controllerWidth = 1.f;
  float controllerLength = 1.f;
  float baseMovementSpeed = 10.f;
  float baseAngularSpeed = 20.f;
  float lateralSpeed = 25.f;
  float moveTweenSpeed = 1.f;

  engine::Event<> OnMoving;
  engine::Event<RoadBase*, RoadBase*> OnActiveRoadChanged;
  engine::Event<> OnAllRoadFinished;
  engine::Event<bool> OnActiveStateChanged;

  void Initialize(RoadManager* roadManager);
  void TeleportToPosition(float distance, float offset);
  void SetActiveState(bool isActive);
  void SetMoveDirection(MoveDirection direction) { _currentMoveDirection = direction; }

  engine::vec2 CurrentMoveInput() const { return _currentMoveInput; }
  void SetCurrentMoveInput(const engine::vec2& input);
  bool IsMoving() const;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  TarselGames::Utilities::ModifierValue& FinalSpeed() { return *_finalSpeed; }
  MoveDirection CurrentMoveDirection() const { return _currentMoveDirection; }
  RoadBase* ActiveRoad() const { return _activeRoad; }
  float ActiveRoadDistance() const { return _activeRoadDistance; }
  float ActiveRoadOffset() const { return _activeRoadOffset; }
  const engine::vec3& CurrentVelocity() const { return _currentVelocity; }
  engine::Transform* RoadPivotTransform() const { return _roadPivotTransform; }
  RoadManager* GetRoadManager() const { return _roadManager; }

  void Update() override;
  void OnDestroyed() override;

 protected:
  virtual void OnInitialize() {}
  virtual void OnTeleportToPosition(const engine::vec3& position, const engine::quat& rotation) = 0;
  virtual void PostMovementUpdate() = 0;

 private:
  void UpdateMovement();

  bool _isInitialized = false;
  bool _isActive = false;
  std::unique_ptr<TarselGames::Utilities::ModifierValue> _finalSpeed =
      std::make_unique<TarselGames::Utilities::ModifierValue>(0.f);
  MoveDirection _currentMoveDirection = MoveDirection::Forward;
  RoadBase* _activeRoad = nullptr;
  float _activeRoadDistance = 0.f;
  float _activeRoadOffset = 0.f;
  engine::vec3 _currentVelocity{0.f};
  engine::Transform* _roadPivotTransform = nullptr;
  engine::vec2 _currentMoveInput{0.f};
  RoadManager* _roadManager = nullptr;
};

}  // namespace game
