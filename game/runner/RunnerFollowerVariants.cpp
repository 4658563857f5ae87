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
  // The eased velocity already carries the body towards the road point, up or down. Gravity adds one
  // step of fall to it while airborne and nothing while grounded; it never accumulates across frames,
  // or the body would sink below a rising road as in a free fall.
  engine::vec3 velocity = CurrentVelocity();
  if (!controller->IsGrounded()) velocity.y += gravity * dt;
  controller->Move(velocity * dt);
}

void RunnerFollower_Transform::OnTeleportToPosition(const engine::vec3& position, const engine::quat& rotation) {
  transform().SetPositionAndRotation(position, rotation);
}

void RunnerFollower_Transform::PostMovementUpdate() {
  transform().SetPosition(transform().Position() + CurrentVelocity() * engine::Time::DeltaTime());
}

}  // namespace game
