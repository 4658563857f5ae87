/*
 * Tests the two-bone solver, which turns an upper and a lower bone so that the end of the chain
 * meets a goal, with a hint choosing the side the middle joint bends to. The solver works directly
 * on the scene's transforms, so a pose stays until the next solve and later calls in a test start
 * from it. After solving, the tests measure world positions and check that the goal is met as far
 * as the limb can reach and that neither bone has changed length.
 */
#include "engine/anim/TwoBoneIK.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "tests/support/Expect.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {


// A leg hanging from (0, 1, 0): upper bone 0.44 m, lower bone 0.42 m, slightly bent.
class TwoBoneIKTest : public testing_support::SceneFixture {
 protected:
  // Each joint is a child of the one before it, offset along the parent's -y. Turning a joint
  // therefore swings all that hangs below it and leaves the distances between joints alone.
  TwoBoneIKTest() {
    root = scene.CreateObject("character");
    upper = &scene.CreateObject("upper", root)->transform();
    lower = &scene.CreateObject("lower", &upper->sceneObject())->transform();
    end = &scene.CreateObject("end", &lower->sceneObject())->transform();
    upper->SetLocalPosition({0, 1, 0});
    lower->SetLocalPosition({0, -0.44f, 0});
    end->SetLocalPosition({0, -0.42f, 0});
    lower->SetLocalRotation(Euler(10, 0, 0));
  }
  // Measured between world positions, so a scale on the root shows up in the result.
  float Upper() const { return glm::distance(upper->Position(), lower->Position()); }
  float Lower() const { return glm::distance(lower->Position(), end->Position()); }

  SceneObject* root;
  Transform *upper, *lower, *end;
  const float total = 0.86f;
};

}  // namespace

TEST_F(TwoBoneIKTest, ReachableTargetsAreReachedExactly) {
  const vec3 hint(0, 0, 1);
  // The targets are solved one after another without resetting the limb, so the result must not
  // depend on the starting pose. All lie within reach of the shoulder at (0, 1, 0): the first is
  // about 0.73 away, and the last, about 0.855, nearly stretches the full 0.86.
  for (const vec3 target : {vec3(0, 0.3f, 0.2f), vec3(0.3f, 0.4f, -0.1f), vec3(0, 0.2f, 0), vec3(-0.5f, 0.9f, 0.5f),
                            vec3(0, 1.5f, 0.3f), vec3(0.1f, 0.15f + 0.001f, 0)}) {
    SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 1.f}, hint);
    EXPECT_LT(glm::distance(end->Position(), target), 1e-3f) << target.x << " " << target.y << " " << target.z;
    EXPECT_NEAR(Upper(), 0.44f, 1e-4f);
    EXPECT_NEAR(Lower(), 0.42f, 1e-4f);
    // The knee bends towards the hint.
    const vec3 a = upper->Position(), axis = glm::normalize(target - a);
    const vec3 knee = lower->Position() - a;
    // Taking away the part of the knee's offset that runs along the shoulder-to-target line leaves
    // just the sideways bend, which can be compared with the hint.
    const vec3 bend = knee - axis * glm::dot(knee, axis);
    // Near full stretch the bend shrinks to nothing and its direction would mean little, so it is
    // checked only below that.
    if (glm::distance(a, target) < total - 1e-3f) {
      EXPECT_GT(glm::dot(bend, ProjectOnPlane(hint, axis)), 0.f);
    }
  }
}

TEST_F(TwoBoneIKTest, UnreachableTargetLeavesTheLimbStraightTowardsIt) {
  // The last target is about 0.876 away, barely beyond the 0.86 reach, while the first is 3 away.
  // Both must give a straight limb.
  for (const vec3 target : {vec3(0, -2, 0), vec3(1.5f, 1, 0.4f), vec3(0, 1, 0.8661f + 0.01f)}) {
    SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 1.f}, vec3(0, 0, 1));
    const vec3 a = upper->Position();
    EXPECT_NEAR(glm::distance(a, end->Position()), total, 1e-4f);  // fully stretched
    EXPECT_NEAR(glm::distance(a, lower->Position()) + glm::distance(lower->Position(), end->Position()), total, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(end->Position() - a), glm::normalize(target - a)), 0.99999f);
  }
}

TEST_F(TwoBoneIKTest, TargetAtTheShoulderFoldsWithoutBreaking) {
  // The distance to the target is zero, so there is no direction to aim along. Bones of 0.44 and
  // 0.42 cannot fold closer than 0.02 either, so the test asks for finite numbers and kept
  // lengths, not for an exact hit.
  SolveTwoBoneIK(*upper, *lower, *end, {.position = upper->Position(), .positionWeight = 1.f}, vec3(0, 0, 1));
  const vec3 e = end->Position();
  EXPECT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
  EXPECT_NEAR(Upper(), 0.44f, 1e-4f);
  EXPECT_NEAR(Lower(), 0.42f, 1e-4f);
}

TEST_F(TwoBoneIKTest, WeightsBlendPositionAndRotation) {
  const vec3 start = end->Position();
  const quat startRot = end->Rotation();
  const vec3 target(0.2f, 0.4f, 0.3f);
  SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 0.f}, vec3(0, 0, 1));
  testing_support::ExpectVecNear(end->Position(), start, 1e-6f);  // weight 0: untouched

  // The previous solve left the limb untouched, so half weight starts from the original position
  // and must end at the midpoint between it and the target.
  SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 0.5f}, vec3(0, 0, 1));
  EXPECT_LT(glm::distance(end->Position(), (start + target) * 0.5f), 1e-3f);

  const quat wanted = Euler(30, 60, 0);
  SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 1.f, .rotation = wanted, .rotationWeight = 1.f},
                 vec3(0, 0, 1));
  EXPECT_LT(Angle(end->Rotation(), wanted), 0.05f);
  EXPECT_LT(glm::distance(end->Position(), target), 1e-3f);  // turning the end does not move it
  // Only a rotation is asked for. The end still has the wanted rotation from the solve before, so
  // half weight must leave it half-way back to the start.
  SolveTwoBoneIK(*upper, *lower, *end, {.rotation = startRot, .rotationWeight = 0.5f}, vec3(0, 0, 1));
  EXPECT_NEAR(Angle(end->Rotation(), wanted), Angle(startRot, wanted) * 0.5f, 0.1f);
}

TEST_F(TwoBoneIKTest, WorksUnderAMovedTurnedScaledParent) {
  root->transform().SetPosition({10, 0, -4});
  root->transform().SetRotation(Euler(0, 120, 0));
  root->transform().SetLocalScale(vec3(1.5f));
  const vec3 target = root->transform().TransformPoint({0.1f, 0.5f, 0.3f});
  SolveTwoBoneIK(*upper, *lower, *end, {.position = target, .positionWeight = 1.f}, root->transform().Forward());
  EXPECT_LT(glm::distance(end->Position(), target), 1e-3f);
  // The root's scale lengthens the bones to 0.44 * 1.5 = 0.66 in world space, and the solver has
  // to work with that length.
  EXPECT_NEAR(Upper(), 0.44f * 1.5f, 1e-4f);
}

TEST(RotationBetweenTest, TinyAndOppositeTurns) {
  const vec3 a(0, 0, 1);
  const vec3 b = glm::normalize(vec3(1e-4f, 0, 1));  // 0.006 degrees
  // The cosine of so small an angle differs from 1 by about 5e-9, which a float cannot hold. A
  // turn worked out from the dot product alone would come out as none, and miss by 1e-4.
  EXPECT_LT(glm::length(RotationBetween(a, b) * a - b), 1e-6f);
  // Opposite vectors have a zero cross product, so it gives no axis to turn about; the result must
  // still carry a onto -a.
  EXPECT_LT(glm::length(RotationBetween(a, -a) * a + a), 1e-6f);
  // The inputs have lengths 2 and 3, and only their directions may count.
  EXPECT_LT(glm::length(RotationBetween(vec3(0, 2, 0), vec3(3, 0, 0)) * vec3(0, 1, 0) - vec3(1, 0, 0)), 1e-6f);
}

// Degenerate limbs and goals: a bone of zero length, equal bones folded onto a target a hair from the
// shoulder, a hint along the limb and broken numbers all leave finite, unstretched bones.
TEST_F(TwoBoneIKTest, DegenerateLimbsAndGoalsStayFiniteAndKeepTheirLengths) {
  auto finite = [](const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  const float nan = std::nanf("");
  struct Case {
    vec3 lowerAt, endAt;  // local offsets of the lower joint and the end
    vec3 target;          // relative to the shoulder
    float weight;
    vec3 hint;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, -0.42f, 0}, {0, -0.3f, 0.1f}, 1.f, {0, 0, 1}},       // upper bone of zero length
      {{0, -0.44f, 0}, {0, 0, 0}, {0, -0.3f, 0.1f}, 1.f, {0, 0, 1}},       // lower bone of zero length
      {{0, -0.4f, 0}, {0, -0.4f, 0}, {0, 2e-6f, 0}, 1.f, {0, 0, 1}},       // equal bones, target at the shoulder
      {{0, -0.4f, 0}, {0, -0.4f, 0}, {0, -0.5f, 0}, 1.f, {0, -1, 0}},      // hint along the limb
      {{0, -0.44f, 0}, {0, -0.42f, 0}, {nan, 0, 0}, 1.f, {0, 0, 1}},       // broken target
      {{0, -0.44f, 0}, {0, -0.42f, 0}, {0, -0.5f, 0.2f}, nan, {nan, 0, 0}},  // broken weight and hint
  };
  for (const Case& c : cases) {
    lower->SetLocalPosition(c.lowerAt);
    lower->SetLocalRotation(Euler(10, 0, 0));
    end->SetLocalPosition(c.endAt);
    // Both joints go back to a known pose, so that one case's result cannot leak into the next.
    upper->SetLocalRotation(Identity());
    // The lengths are taken before the solve because they differ by case, and a bone of zero
    // length must stay at zero.
    const float l1 = Upper(), l2 = Lower();
    SolveTwoBoneIK(*upper, *lower, *end, {.position = upper->Position() + c.target, .positionWeight = c.weight},
                   c.hint);
    EXPECT_TRUE(finite(lower->Position()) && finite(end->Position()));
    EXPECT_NEAR(Upper(), l1, 1e-4f);
    EXPECT_NEAR(Lower(), l2, 1e-4f);
  }
}
