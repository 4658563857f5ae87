#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A unit vector perpendicular to `axis` (unit), preferring `wanted`, then `fallback`.
vec3 PerpendicularTo(const vec3& axis, const vec3& wanted, const vec3& fallback) {
  for (const vec3& v : {wanted, fallback, vec3(0, 1, 0), vec3(1, 0, 0)}) {
    const vec3 p = v - axis * glm::dot(v, axis);
    const float len = glm::length(p);
    if (len > 1e-4f * std::max(1.f, glm::length(v))) return p / len;
  }
  return vec3(0, 0, 1);
}

void RotateWorld(Transform& t, const quat& delta) { t.SetRotation(glm::normalize(delta * t.Rotation())); }

}  // namespace

quat RotationBetween(const vec3& fromIn, const vec3& toIn) {
  const float lf = glm::length(fromIn), lt = glm::length(toIn);
  if (lf <= 0.f || lt <= 0.f) return Identity();
  const vec3 f = fromIn / lf, t = toIn / lt;
  const float d = glm::dot(f, t);
  if (d < -1.f + 1e-6f) {
    const vec3 axis = PerpendicularTo(f, vec3(1, 0, 0), vec3(0, 1, 0));
    return quat(0.f, axis.x, axis.y, axis.z);  // half a turn
  }
  // The half-way quaternion: exact without acos/sin round trips.
  const vec3 c = glm::cross(f, t);
  return glm::normalize(quat(1.f + d, c.x, c.y, c.z));
}

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const TwoBoneIKGoal& goal,
                    const vec3& bendHint) {
  const float wPos = Clamp01(goal.positionWeight), wRot = Clamp01(goal.rotationWeight);
  // What the limb's rotations add to the end's world rotation, for the rotation blend below.
  quat limbTurn = Identity();
  quat endRotationBefore = Identity();
  bool turned = false;
  if (wPos > 0.f) {
    const vec3 a = upper.Position(), b = lower.Position(), c = end.Position();
    if (wRot > 0.f) endRotationBefore = end.Rotation();  // up to date: its position was just read
    const vec3 target = Lerp(c, goal.position, wPos);
    const float lab = glm::length(b - a), lbc = glm::length(c - b);
    const vec3 toTarget = target - a;
    const float dist = glm::length(toTarget);
    if (lab > 0.f && lbc > 0.f && dist > 1e-6f) {
      const vec3 axis = toTarget / dist;
      const float reach = std::clamp(dist, std::fabs(lab - lbc), lab + lbc);
      // Law of cosines: the angle at the upper joint between the limb's axis and the upper bone.
      const float cosA = std::clamp((lab * lab + reach * reach - lbc * lbc) / (2.f * lab * reach), -1.f, 1.f);
      const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
      const vec3 bend = PerpendicularTo(axis, bendHint, b - a);
      const vec3 knee = a + (axis * cosA + bend * sinA) * lab;
      const quat upperTurn = RotationBetween(b - a, knee - a);
      const quat lowerRotation = lower.Rotation();
      RotateWorld(upper, upperTurn);
      // The lower joints turn rigidly about the upper one when the upper bone's parent does not
      // stretch (a rotation with one scale for every axis): no need to bring them up to date.
      const bool rigid = !upper.Parent() || IsSimilarity(upper.Parent()->LocalToWorld());
      const vec3 b2 = rigid ? a + upperTurn * (b - a) : lower.Position();
      const vec3 c2 = rigid ? a + upperTurn * (c - a) : end.Position();
      const quat lowerTurn = RotationBetween(c2 - b2, target - b2);
      lower.SetRotation(glm::normalize(lowerTurn * (upperTurn * lowerRotation)));
      limbTurn = lowerTurn * upperTurn;
      turned = true;
    }
  }
  if (wRot > 0.f) {
    // World rotations compose without scale, so the end's is the limb's turn on the one it had.
    const quat current = turned ? glm::normalize(limbTurn * endRotationBefore) : end.Rotation();
    end.SetRotation(Slerp(current, goal.rotation, wRot));
  }
}

}  // namespace engine
