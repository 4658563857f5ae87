#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/Expect.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {
class TransformTest : public testing_support::SceneFixture {};
}  // namespace

TEST_F(TransformTest, ChildWorldPlacementFromHandComputedParent) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});  // parent's forward is world +x, scaled by 2
  testing_support::ExpectVecNear(child->transform().Position(), {12, 0, 0});
  testing_support::ExpectVecNear(child->transform().Forward(), {1, 0, 0});
  testing_support::ExpectVecNear(child->transform().LossyScale(), {2, 2, 2});
  testing_support::ExpectVecNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  testing_support::ExpectVecNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  testing_support::ExpectVecNear(parent->transform().TransformVector({0, 0, 1}), {2, 0, 0});
  testing_support::ExpectVecNear(parent->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  // Moving the parent moves the cached child.
  parent->transform().SetPosition({0, 5, 0});
  testing_support::ExpectVecNear(child->transform().Position(), {2, 5, 0});
  child->transform().SetPosition({0, 5, 4});
  testing_support::ExpectVecNear(child->transform().LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPlacement) {
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  auto* c = scene.CreateObject("c");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetRotation(Euler(0, 45, 0));
  b->transform().SetPosition({5, 0, 0});
  c->transform().SetPosition({6, 0, 0});

  ASSERT_TRUE(c->transform().SetParent(&a->transform(), true));
  testing_support::ExpectVecNear(c->transform().Position(), {6, 0, 0});
  EXPECT_NEAR(Angle(c->transform().Rotation(), Identity()), 0.f, 1e-3f);

  ASSERT_TRUE(b->transform().SetParent(&a->transform(), false));
  testing_support::ExpectVecNear(b->transform().LocalPosition(), {5, 0, 0});
  testing_support::ExpectVecNear(b->transform().Position(), a->transform().TransformPoint({5, 0, 0}));

  // No cycles.
  EXPECT_FALSE(a->transform().SetParent(&c->transform()));
  EXPECT_FALSE(a->transform().SetParent(&a->transform()));
  EXPECT_EQ(a->transform().Parent(), nullptr);
}

TEST_F(TransformTest, LookAtAndTranslate) {
  auto* o = scene.CreateObject("o");
  o->transform().LookAt({0, 0, -10});
  testing_support::ExpectVecNear(o->transform().Forward(), {0, 0, -1});
  o->transform().Translate({0, 0, 2});  // along its own forward
  testing_support::ExpectVecNear(o->transform().Position(), {0, 0, -2});
  o->transform().Translate({1, 0, 0}, Space::World);
  testing_support::ExpectVecNear(o->transform().Position(), {1, 0, -2});
}
