#include "game/runner/RunnerFollowerVariants.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace game {

engine::CharacterController* RunnerFollower_CharacterController::CharacterController() {
  if (!_characterController) _characterController = GetComponent<engine::CharacterController>();
  return _characterController;
}

void RunnerFollower_CharacterController::OnTeleportToPosition(const engine::vec3& position,
                                                              const engine::quat& rotation) {
  engine::CharacterController* controller = CharacterController();
  if (controller) controller->SetEnabled(false);
  transform().SetPositionAndRotation(position, rotation);
  if (controller) controller->SetEnabled(true);
  _verticalVelocity = 0.f;
}

void RunnerFollower_CharacterController::PostMovementUpdate() {
  engine::CharacterController* controller = CharacterController();
  const float dt = engine::Time::DeltaTime();
  if (!controller) {
    transform().SetPosition(transform().Position() + CurrentVelocity() * dt);
    return;
  }
  const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene());
  const float gravity = world ? world->Gravity().y : -9.81f;
  _verticalVelocity = controller->IsGrounded() ? 0.f : _verticalVelocity + gravity * dt;
  engine::vec3 motion = CurrentVelocity() * dt;
  motion.y += _verticalVelocity * dt;
  controller->Move(motion);
}

void RunnerFollower_Transform::OnTeleportToPosition(const engine::vec3& position, const engine::quat& rotation) {
  transform().SetPositionAndRotation(position, rotation);
}

void RunnerFollower_Transform::PostMovementUpdate() {
  transform().SetPosition(transform().Position() + CurrentVelocity() * engine::Time::DeltaTime());
}

}  // namespace game
