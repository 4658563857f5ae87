#pragma once
// IKPoint: a limb's IK goal and the transform it reaches for.
#include "engine/anim/Rig.h"

namespace game {

struct IKPoint {
  engine::Transform* targetPoint = nullptr;
  engine::AvatarIKGoal ikGoal = engine::AvatarIKGoal::RightHand;
};

}  // namespace game
