/*
 * Turns a road distance and a sideways offset into a per-frame velocity. Initialize has to run
 * first, since Update does nothing until then. Each Update settles the speed value, then
 * UpdateMovement advances distance and offset, asks the road manager for a point and leaves the
 * result in _currentVelocity, which the subclass reads in PostMovementUpdate to move the body.
 * TeleportToPosition writes the same distance, offset and road directly.
 */
#include "game/runner/RunnerFollowerBase.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/runner/RoadManager.h"

namespace game {

namespace {
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
}

void RunnerFollowerBase::Initialize(RoadManager* roadManager) {
  _roadManager = roadManager;
  engine::SceneObject* pivot = scene().CreateObject("RoadPivot", &sceneObject());
  pivot->transform().SetLocalPositionAndRotation(engine::vec3(0.f), engine::Identity());
  pivot->transform().SetLocalScale(engine::vec3(1.f));
  _roadPivotTransform = &pivot->transform();
  _finalSpeed = std::make_unique<TarselGames::Utilities::ModifierValue>(baseMovementSpeed);
  _isInitialized = true;
  OnInitialize();
}

void RunnerFollowerBase::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  _isActive = isActive;
  OnActiveStateChanged.Invoke(isActive);
}

void RunnerFollowerBase::SetCurrentMoveInput(const engine::vec2& input) {
  _currentMoveInput = glm::dot(input, input) <= kSmallestFloat ? engine::vec2(0.f) : input;
}

bool RunnerFollowerBase::IsMoving() const {
  const float dt = engine::Time::DeltaTime();
  return _isActive && (_currentVelocity.x > dt || _currentVelocity.z > dt);
}

void RunnerFollowerBase::TeleportToPosition(float distance, float offset) {
  _currentVelocity = engine::vec3(0.f);
  if (!_roadManager) return;
  const RoadPoint p = _roadManager->GetRoadPoint(distance, offset);
  // Stored without OnActiveRoadChanged, so a teleport onto another road raises no event.
  _activeRoad = p.Road();
  _activeRoadDistance = distance;
  _activeRoadOffset = offset;
  OnTeleportToPosition(p.Position(), p.Rotation());
  if (_roadPivotTransform) _roadPivotTransform->SetPositionAndRotation(transform().Position(), transform().Rotation());
}

void RunnerFollowerBase::Update() {
  if (!_isInitialized) return;
  _finalSpeed->Update();
  UpdateMovement();
  PostMovementUpdate();
}

void RunnerFollowerBase::UpdateMovement() {
  if (!_roadManager) return;
  const float dt = engine::Time::DeltaTime();
  const float finalSpeed = _finalSpeed->FinalValue();
  const float speed =
      _isActive ? finalSpeed : (_currentMoveDirection == MoveDirection::Forward ? 0.f : -0.5f * finalSpeed);
  _activeRoadDistance += speed * dt;

  const RoadPoint destination = _roadManager->GetRoadPoint(_activeRoadDistance, _activeRoadOffset);
  const float width = destination.RoadWidth();
  if (width > 0.f) {
    // No dt here: the input is already one frame's drag. With a lateralSpeed of 25 on a road 5
    // wide, an input of 0.1 shifts the offset by 0.5.
    const float o = _activeRoadOffset + _currentMoveInput.x * (lateralSpeed / width);
    // Half the body over half the road is the same ratio as width over width: a body 1 wide on a
    // road 5 wide gives 0.2, so limits of -1 and 1 become -0.8 and 0.8.
    const float margin = controllerWidth / width;
    const float lo = destination.RoadMinOffset() + margin, hi = destination.RoadMaxOffset() - margin;
    // A body wider than the road keeps to the centre line.
    _activeRoadOffset = lo <= hi ? engine::Clamp(o, lo, hi) : 0.f;
  }

  if (_roadPivotTransform)
    _roadPivotTransform->SetPositionAndRotation(destination.GetMidPosition(_activeRoadOffset), destination.Rotation());

  const engine::vec3 current = transform().Position();
  // Capped at 1 so a long frame lands on the point instead of overshooting it.
  const float t = engine::Clamp(moveTweenSpeed * dt, 0.f, 1.f);
  const engine::vec3 target = current + (destination.Position() - current) * t;
  const engine::vec3 step = target - current;
  _currentVelocity = glm::dot(step, step) > 2.f * kSmallestFloat && dt > 0.f ? step / dt : engine::vec3(0.f);

  if (glm::dot(_currentVelocity, _currentVelocity) >= kSmallestFloat) OnMoving.Invoke();

  if (destination.Road() != _activeRoad) {
    RoadBase* previous = _activeRoad;
    // Stored before the event so that handlers reading ActiveRoad() get the new road.
    _activeRoad = destination.Road();
    OnActiveRoadChanged.Invoke(previous, _activeRoad);
  }

  // Repeats each frame while the follower stays active at or past the end, so handlers must
  // tolerate that or deactivate it.
  if (_isActive && _activeRoadDistance >= _roadManager->TotalRoadLength()) OnAllRoadFinished.Invoke();
}

void RunnerFollowerBase::OnDestroyed() {
  OnMoving.Clear();
  OnActiveRoadChanged.Clear();
  OnAllRoadFinished.Clear();
  OnActiveStateChanged.Clear();
}

}  // namespace game
