/*
 * Checks local and world placement against numbers worked out by hand, with parents that are
 * moved, turned, scaled, mirrored or shrunk to nothing. Tests build small hierarchies, change an
 * ancestor and read the descendant again, so a cached world value that was not refreshed shows up
 * as a wrong position. A turn of 90 about y takes local +z to world +x. SetParent keeps the world
 * placement unless its second argument is false, which keeps the local values instead.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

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
  // Scale, then turn, then move: (0,0,1) becomes (0,0,2), then (2,0,0), then (12,0,0).
  testing_support::ExpectVecNear(child->transform().Position(), {12, 0, 0});
  testing_support::ExpectVecNear(child->transform().Forward(), {1, 0, 0});
  testing_support::ExpectVecNear(child->transform().LossyScale(), {2, 2, 2});
  testing_support::ExpectVecNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is only turned and keeps its length, while a vector is scaled as well and comes
  // out as 2. Neither picks up the parent's position.
  testing_support::ExpectVecNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  testing_support::ExpectVecNear(parent->transform().TransformVector({0, 0, 1}), {2, 0, 0});
  testing_support::ExpectVecNear(parent->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  // Moving the parent moves the cached child.
  parent->transform().SetPosition({0, 5, 0});
  testing_support::ExpectVecNear(child->transform().Position(), {2, 5, 0});
  child->transform().SetPosition({0, 5, 4});
  // The world offset from the parent is (0,0,4). Undoing the turn gives (-4,0,0), and halving for
  // the scale gives (-2,0,0).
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
  // a is moved and turned by 45, so c's local values must change to leave its world placement as
  // it was.
  testing_support::ExpectVecNear(c->transform().Position(), {6, 0, 0});
  EXPECT_NEAR(Angle(c->transform().Rotation(), Identity()), 0.f, 1e-3f);

  ASSERT_TRUE(b->transform().SetParent(&a->transform(), false));
  // The numbers that were b's world position are now read relative to a.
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
  // Without a Space argument the offset is in the object's own axes, so +2 along z moves it to
  // world z -2.
  o->transform().Translate({0, 0, 2});  // along its own forward
  testing_support::ExpectVecNear(o->transform().Position(), {0, 0, -2});
  o->transform().Translate({1, 0, 0}, Space::World);
  testing_support::ExpectVecNear(o->transform().Position(), {1, 0, -2});
}

TEST_F(TransformTest, ZeroAndNegativeScaledParents) {
  using testing_support::ExpectVecNear;
  // Catches both infinity and NaN, which dividing by a zero scale would produce.
  auto finite = [](const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // Mirrored parent: placement and lossy scale keep the sign, and a round trip keeps the world.
  auto* mirror = scene.CreateObject("mirror");
  mirror->transform().SetLocalScale({-1, 2, 1});
  mirror->transform().SetPosition({1, 0, 0});
  auto* kid = scene.CreateObject("kid", mirror);
  kid->transform().SetLocalPosition({1, 1, 0});
  // (1,1,0) scaled by (-1,2,1) is (-1,2,0), and adding the mirror's x of 1 gives (0,2,0).
  ExpectVecNear(kid->transform().Position(), {0, 2, 0});
  ExpectVecNear(kid->transform().LossyScale(), {-1, 2, 1});
  ASSERT_TRUE(kid->transform().SetParent(nullptr));
  ExpectVecNear(kid->transform().Position(), {0, 2, 0});
  // With no parent left to supply the mirroring, the minus sign has to move into the kid's own
  // scale.
  ExpectVecNear(kid->transform().LocalScale(), {-1, 2, 1});
  ASSERT_TRUE(kid->transform().SetParent(&mirror->transform()));
  ExpectVecNear(kid->transform().LocalPosition(), {1, 1, 0});
  ExpectVecNear(kid->transform().LocalScale(), {1, 1, 1});
  // Undoing a skewed, mirrored chain gives back the identity.
  kid->transform().SetLocalRotation(Euler(0, 45, 0));
  kid->transform().SetLocalScale({1, 3, 1});
  const glm::mat4 id = kid->transform().WorldToLocal() * kid->transform().LocalToWorld();
  // Compares the xyz part of each column: the three axes, then the translation.
  for (int c = 0; c < 4; ++c) testing_support::ExpectVecNear(vec3(id[c]), vec3(glm::mat4(1.f)[c]));
  ExpectVecNear(kid->transform().InverseTransformPoint(kid->transform().TransformPoint({1, 2, 3})), {1, 2, 3});

  // A parent scaled to nothing (a pop-in about to grow): joining it keeps finite local values, and
  // once it has grown the child is back where it was, at its own size.
  auto* popIn = scene.CreateObject("popIn");
  popIn->transform().SetPosition({0, 0, 5});
  popIn->transform().SetLocalScale({0, 0, 0});
  auto* item = scene.CreateObject("item");
  item->transform().SetPosition({2, 3, 5});
  ASSERT_TRUE(item->transform().SetParent(&popIn->transform()));
  EXPECT_TRUE(finite(item->transform().LocalPosition()));
  EXPECT_TRUE(finite(item->transform().LocalScale()));
  // A zero scale flattens any local offset, so the item sits at the parent's position.
  ExpectVecNear(item->transform().Position(), {0, 0, 5});
  EXPECT_TRUE(finite(popIn->transform().InverseTransformPoint({1, 1, 1})));
  EXPECT_TRUE(finite(popIn->transform().InverseTransformVector({1, 1, 1})));
  // No local position can reach this point under a zero scale, so only finiteness is checked.
  item->transform().SetPosition({7, 7, 7});
  EXPECT_TRUE(finite(item->transform().LocalPosition()));
  item->transform().SetPosition({2, 3, 5});
  popIn->transform().SetLocalScale({1, 1, 1});
  // At scale 1 this needs a stored local position of (2,3,0), the plain offset from (0,0,5), set
  // while the scale was still zero.
  ExpectVecNear(item->transform().Position(), {2, 3, 5});
  ExpectVecNear(item->transform().LossyScale(), {1, 1, 1});
}

TEST_F(TransformTest, CachedWorldFollowsReparentingOfAnAncestor) {
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  auto* mid = scene.CreateObject("mid", a);
  auto* leaf = scene.CreateObject("leaf", mid);
  a->transform().SetPosition({10, 0, 0});
  b->transform().SetPosition({0, 10, 0});
  b->transform().SetRotation(Euler(0, 90, 0));
  leaf->transform().SetLocalPosition({0, 0, 1});
  testing_support::ExpectVecNear(leaf->transform().Position(), {10, 0, 1});  // cache filled
  // The leaf's own parent stays the same; it is the grandparent that changes, so the stale cache
  // has to be noticed two levels down.
  ASSERT_TRUE(mid->transform().SetParent(&b->transform(), false));
  // mid keeps its zero local position, so the leaf's (0,0,1) turns to (1,0,0) and is added to b's
  // (0,10,0).
  testing_support::ExpectVecNear(leaf->transform().Position(), {1, 10, 0});
  // A negative index is accepted; as the only child, mid stays first until the sibling is put in
  // front of it.
  mid->transform().SetSiblingIndex(-5);
  scene.CreateObject("sibling", b)->transform().SetSiblingIndex(0);
  EXPECT_EQ(mid->transform().SiblingIndex(), 1);
  testing_support::ExpectVecNear(leaf->transform().Position(), {1, 10, 0});
  b->transform().SetLocalScale({2, 2, 2});
  // b's scale doubles the offset of 1 along x, while b's own position is untouched.
  testing_support::ExpectVecNear(leaf->transform().Position(), {2, 10, 0});
}
