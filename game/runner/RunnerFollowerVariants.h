#pragma once
// The two ways a runner follower applies its velocity: through the character controller on its
// object (collision, and one frame's step of gravity while airborne), or by moving the transform
// directly. Neither turns the body while running; only a teleport sets its rotation.
#include "engine/physics/CharacterController.h"
#include "game/runner/RunnerFollowerBase.h"

namespace game {

class RunnerFollower_CharacterController final : public RunnerFollowerBase {
 public:
  bool applyGravity = true;
  engine::CharacterController* CharacterController();

 protected:
  void OnTeleportToPosition(const engine::vec3& position, const engine::quat& rotation) override;
  void PostMovementUpdate() override;

 private:
  engine::CharacterController* _characterController = nullptr;
};

class RunnerFollower_Transform final : public RunnerFollowerBase {
 protected:
  void OnTeleportToPosition(const engine::vec3& position, const engine::quat& rotation) override;
  void PostMovementUpdate() override;
};

}  // namespace game
