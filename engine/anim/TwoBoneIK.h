#pragma once
// Two-bone IK: bends a limb (upper bone, lower bone, end bone) so that its end reaches a target.
//
// Works on the bones' transforms as they stand after the pose, in world space:
// - the target is blended from the end's current position by positionWeight (0 leaves the limb
//   alone, 1 goes all the way);
// - a reachable target is reached exactly; one beyond reach leaves the limb straight, pointing at
//   it; one closer than the bones allow folds the limb as far as it goes;
// - the middle joint bends towards `bendHint` (a world direction; the current bend when the hint
//   lies along the limb);
// - the end bone's world rotation is then blended towards targetRotation by rotationWeight.
// Bone lengths are the distances between the joints, so they never change.
#include "engine/core/MathUtil.h"

namespace engine {

class Transform;

struct TwoBoneIKGoal {
  vec3 position{0.f};
  float positionWeight = 0.f;
  quat rotation{1.f, 0.f, 0.f, 0.f};
  float rotationWeight = 0.f;
};

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const TwoBoneIKGoal& goal,
                    const vec3& bendHint);

// The shortest rotation taking direction `from` onto direction `to` (any lengths), accurate for
// tiny angles too.
quat RotationBetween(const vec3& from, const vec3& to);

}  // namespace engine
