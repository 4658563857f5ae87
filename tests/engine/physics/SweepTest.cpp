/*
 * Tests sphere casts, ray casts and overlap queries on a physics world, then layer names, the
 * broadphase grid and shape-to-shape overlap. A table of sweeps with worked-out answers drives one
 * parameterised test, which builds a target, casts once and compares distance, normal and contact
 * point. Fixture tests place colliders through the fixture's helpers and change them, checking
 * which changes a query sees at once and which wait for a step or a sync. The random tests keep
 * their own list of colliders and recompute each answer from fresh world shapes, so a wrong result
 * from the grid or from stale stored data shows up as a mismatch.
 */
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/Broadphase.h"

#include "engine/physics/Geometry.h"
#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::CapsuleAxis;
using engine::CapsuleCollider;
using engine::LayerMask;
using engine::QueryTriggers;

// Each value selects a branch of SweepTable::Build. That switch has no default, so a value added
// here without a branch there would leave the world empty and turn its rows into misses.
enum class Target { Sphere, Box, RotatedBox, LongBox, Capsule, CapsuleZ };

// One row of the table. Expected values come from growing the target by the moving sphere's radius
// and casting its centre as a ray. In "sphere grazing" the grown radius is 1 + 0.5 = 1.5 and the
// side offset 1.2, so the centre stops sqrt(1.5² - 1.2²) = 0.9 short of z = 10, at 9.1. The normal
// runs from the target's centre to the stopped one: (1.2, 0, -0.9) / 1.5 = (0.8, 0, -0.6).
struct SweepCase {
  const char* name;
  Target target;
  vec3 origin;
  // Zero turns the sweep into a plain ray.
  float radius;
  // Need not be unit length; the expected distance is in world units whatever its length.
  vec3 direction;
  float maxDistance;
  bool hits;
  // Ignored when `hits` is false. Zero on a hit means the sphere already touches or overlaps the
  // target at its start.
  float distance;
  // A zero vector on a hit means that the direction is not compared, only that the result has unit
  // length. The ray that meets the turned box exactly on its edge uses this, because two faces
  // join there.
  vec3 normal;
};

// Targets stand at z = 10: a sphere of radius 1, a 2 m cube, a unit cube scaled (2, 1, 2) and turned 45
// degrees about y (a vertical edge faces the origin), a unit cube scaled (4, 1, 1) and turned 90 degrees
// (4 m along z), and capsules of radius 0.5 and height 3 (along y, then along z).
const SweepCase kSweeps[] = {
    {"sphere head-on", Target::Sphere, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 8.5f, {0, 0, -1}},
    {"sphere grazing", Target::Sphere, {1.2f, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 9.1f, {0.8f, 0, -0.6f}},
    {"sphere touching at the side", Target::Sphere, {1.5f, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 10.f, {1, 0, 0}},
    {"sphere missed by a hair", Target::Sphere, {1.5002f, 0, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"sphere just out of reach", Target::Sphere, {0, 0, 0}, 0.5f, {0, 0, 1}, 8.49f, false, 0, {}},
    {"sphere just in reach", Target::Sphere, {0, 0, 0}, 0.5f, {0, 0, 1}, 8.5f, true, 8.5f, {0, 0, -1}},
    {"sphere starting inside", Target::Sphere, {0, 0, 9.5f}, 0.5f, {0, 0, 1}, 100, true, 0.f, {0, 0, -1}},
    {"sphere starting touching, moving away", Target::Sphere, {0, 0, 8.5f}, 0.5f, {0, 0, -1}, 100, true, 0.f, {0, 0, -1}},
    {"sphere moving away", Target::Sphere, {0, 0, 0}, 0.5f, {0, 0, -1}, 100, false, 0, {}},
    {"ray at sphere", Target::Sphere, {0, 0, 0}, 0.f, {0, 0, 1}, 100, true, 9.f, {0, 0, -1}},
    {"box head-on", Target::Box, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 8.5f, {0, 0, -1}},
    {"box face near the edge", Target::Box, {0.99f, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 8.5f, {0, 0, -1}},
    {"box edge grazing", Target::Box, {1.4f, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 8.7f, {0.8f, 0, -0.6f}},
    {"box corner", Target::Box, {1.3f, 1.3f, 0}, 0.5f, {0, 0, 1}, 100, true, 9.f - std::sqrt(0.07f),
     {0.3f / 0.5f, 0.3f / 0.5f, -std::sqrt(0.07f) / 0.5f}},
    {"box edge missed by a hair", Target::Box, {1.5002f, 0, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"box corner missed by a hair", Target::Box, {1.3540f, 1.3540f, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"box from the side", Target::Box, {-5, 0, 10}, 0.25f, {1, 0, 0}, 100, true, 3.75f, {-1, 0, 0}},
    {"box starting inside", Target::Box, {0, 0, 9.8f}, 0.5f, {0, 0, 1}, 100, true, 0.f, {0, 0, -1}},
    {"box starting overlapping from outside", Target::Box, {0, 0, 8.7f}, 0.5f, {1, 0, 0}, 100, true, 0.f, {0, 0, -1}},
    {"ray at box", Target::Box, {0.5f, 0.5f, 0}, 0.f, {0, 0, 1}, 100, true, 9.f, {0, 0, -1}},
    {"ray along a box face misses past it", Target::Box, {0, 1.0001f, 0}, 0.f, {0, 0, 1}, 100, false, 0, {}},
    {"diagonal into a box edge", Target::Box, {-9, 0, 1}, 0.5f, {1, 0, 1}, 100, true, 8.f * std::sqrt(2.f) - 0.5f,
     {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
    {"rotated scaled box edge", Target::RotatedBox, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 10.f - std::sqrt(2.f) - 0.5f,
     {0, 0, -1}},
    {"ray at rotated scaled box edge", Target::RotatedBox, {0, 0, 0}, 0.f, {0, 0, 1}, 100, true, 10.f - std::sqrt(2.f),
     {}},
    {"rotated scaled box beside the edge", Target::RotatedBox, {0.5f, 0, 0}, 0.f, {0, 0, 1}, 100, true,
     10.f - std::sqrt(2.f) + 0.5f, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
    {"rotated long box", Target::LongBox, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 7.5f, {0, 0, -1}},
    {"rotated long box is narrow across", Target::LongBox, {1.0001f, 0, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"capsule side", Target::Capsule, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 9.f, {0, 0, -1}},
    {"capsule side grazing", Target::Capsule, {0.6f, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 9.2f, {0.6f, 0, -0.8f}},
    {"capsule side missed by a hair", Target::Capsule, {1.0002f, 0, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"capsule cap from above", Target::Capsule, {0, 10, 10}, 0.5f, {0, -1, 0}, 100, true, 8.f, {0, 1, 0}},
    {"capsule cap off-centre", Target::Capsule, {0.6f, 10, 10}, 0.5f, {0, -1, 0}, 100, true, 9.f - 0.8f,
     {0.6f, 0.8f, 0}},
    {"capsule rounded shoulder", Target::Capsule, {0, 1.6f, 0}, 0.5f, {0, 0, 1}, 100, true, 9.2f, {0, 0.6f, -0.8f}},
    {"capsule over the top misses", Target::Capsule, {0, 2.0002f, 0}, 0.5f, {0, 0, 1}, 100, false, 0, {}},
    {"capsule starting inside", Target::Capsule, {0, 0.5f, 9.6f}, 0.5f, {0, 0, 1}, 100, true, 0.f, {0, 0, -1}},
    {"capsule along z, cap first", Target::CapsuleZ, {0, 0, 0}, 0.5f, {0, 0, 1}, 100, true, 8.f, {0, 0, -1}},
    {"ray at capsule", Target::Capsule, {0, 0.3f, 0}, 0.f, {0, 0, 1}, 100, true, 9.5f, {0, 0, -1}},
    {"capsule where the side meets the cap", Target::Capsule, {0, 1.f, 0}, 0.5f, {0, 0, 1}, 100, true, 9.f, {0, 0, -1}},
    {"capsule cap just above the side", Target::Capsule, {0, 1.3f, 0}, 0.5f, {0, 0, 1}, 100, true, 9.f + 1.f - 0.9539392f,
     {0, 0.3f, -0.9539392f}},
    {"direction that is not unit length", Target::Sphere, {0, 0, 0}, 0.5f, {0, 0, 5}, 100, true, 8.5f, {0, 0, -1}},
    {"tiny direction", Target::Box, {0, 0, 0}, 0.5f, {0, 0, 1e-10f}, 100, true, 8.5f, {0, 0, -1}},
    {"infinite reach", Target::Box, {0, 0, 0}, 0.5f, {0, 0, 1}, INFINITY, true, 8.5f, {0, 0, -1}},
    {"no reach, touching", Target::Sphere, {0, 0, 8.6f}, 0.5f, {0, 0, 1}, 0.f, true, 0.f, {0, 0, -1}},
    {"no reach, apart", Target::Box, {0, 0, 8.4f}, 0.5f, {0, 0, 1}, 0.f, false, 0, {}},
    {"rotated box starting inside, nearest face up", Target::RotatedBox, {0, 0.3f, 10.2f}, 0.5f, {0, 0, 1}, 100, true,
     0.f, {0, 1, 0}},
    {"rotated box starting inside, nearest face turned", Target::RotatedBox, {0.5f, 0, 10.5f}, 0.f, {0, 0, -1}, 100,
     true, 0.f, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
    {"rotated box, starting in the rounded corner region apart", Target::RotatedBox, {0, 0, 10.f - std::sqrt(2.f) - 0.45f},
     0.4f, {1, 0, 0}, 100, false, 0, {}},
};

// Holds a single target per row; the fixture is built anew for each parameter, so no row sees
// another's collider.
class SweepTable : public PhysicsFixture, public ::testing::WithParamInterface<SweepCase> {
 protected:
  void Build(Target target) {
    const vec3 at(0, 0, 10);
    switch (target) {
      case Target::Sphere: Sphere("target", at, 1.f); break;
      case Target::Box: Box("target", at, vec3(2)); break;
      // The scale acts along the box's own axes before the turn: half extents (1, 0.5, 1) turned
      // 45 degrees put an edge sqrt(2) from the centre, at z = 8.586. A sphere of radius 0.5
      // therefore stops at 8.086.
      case Target::RotatedBox: {
        auto* b = Box("target", at, vec3(1));
        b->transform().SetLocalScale({2, 1, 2});
        b->transform().SetLocalEulerAngles({0, 45, 0});
        break;
      }
      // The turn carries the long local x axis onto z, so the box spans z 8 to 12 and is 1 m wide
      // in x. If scale were applied after the turn, the head-on row would not stop at 7.5, and the
      // row at x = 1.0001 (just over 0.5 + 0.5) would hit.
      case Target::LongBox: {
        auto* b = Box("target", at, vec3(1));
        b->transform().SetLocalScale({4, 1, 1});
        b->transform().SetLocalEulerAngles({0, 90, 0});
        break;
      }
      case Target::Capsule:
      case Target::CapsuleZ: {
        // Height counts the rounded ends: 3 - 2 * 0.5 leaves a core 2 m long, from -1 to 1 about
        // the centre. The top is at 1.5, so a sphere of radius 0.5 coming down from y = 10 stops
        // after 10 - 1.5 - 0.5 = 8.
        auto* c = Object("target", at)->AddComponent<CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 3.f;
        c->direction = target == Target::Capsule ? CapsuleAxis::Y : CapsuleAxis::Z;
        break;
      }
    }
    // The capsule's fields are set after the component has been added, and the world does not take
    // changed settings of a still collider until a step or a sync, so this must come last.
    world.SyncTransforms();
  }
};

TEST_P(SweepTable, HitsAtTheExactDistance) {
  const SweepCase& c = GetParam();
  Build(c.target);
  const auto hit = world.SphereCast(c.origin, c.radius, c.direction, c.maxDistance);
  // Has to be fatal: the lines below dereference `hit`, which would be empty if an expected hit
  // were missed.
  ASSERT_EQ(hit.has_value(), c.hits) << c.name;
  // Reached without a hit only in rows that expect a miss, which have nothing more to compare.
  if (!hit) return;
  EXPECT_NEAR(hit->distance, c.distance, 2e-4f) << c.name;
  EXPECT_EQ(hit->collider->sceneObject().Name(), "target");
  // Skips rows that leave the normal as zeros; the unit-length check below still covers them.
  if (glm::length(c.normal) > 0.f) {
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f) << c.name;
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f) << c.name;
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f) << c.name;
  }
  EXPECT_NEAR(glm::length(hit->normal), 1.f, 1e-4f) << c.name;
  // A start in contact gives distance 0, and with a deep overlap the reported point need not lie
  // one radius from the centre, so those rows skip this check.
  if (hit->distance > 0.f) {
    // The contact lies where the moved sphere's surface meets the shape.
    const vec3 centre = c.origin + glm::normalize(c.direction) * hit->distance;
    EXPECT_NEAR(glm::length(hit->point - centre), c.radius, 2e-3f) << c.name;
  }
}

// No name generator is passed, so the tests are numbered by row; `c.name` in the failure messages
// is what identifies the case.
INSTANTIATE_TEST_SUITE_P(Shapes, SweepTable, ::testing::ValuesIn(kSweeps));

// The engine names only Default; the rest are what the game hands it.
class LayerNames : public ::testing::Test {
 protected:
  LayerNames() {
    LayerMask::SetLayerName(2, "Gate");
    LayerMask::SetLayerName(5, "Enemy");
    LayerMask::SetLayerName(10, "Wall");
  }
  // Layer names are static state shared by the whole test program, so they are dropped here to
  // keep them from leaking into later tests.
  ~LayerNames() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerNames, ResolveToTheIndicesTheGameGave) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(10), "Wall");
  // A slot in range without a name and a slot out of range read the same, so the result cannot
  // tell the two apart.
  EXPECT_EQ(LayerMask::LayerToName(12), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask("Gate", "Enemy", "Wall"), (1u << 2) | (1u << 5) | (1u << 10));
  testing_support::LogCapture log;
  // An unknown name adds no bit and logs a warning that contains it; the known names still count,
  // leaving 1 << 2 = 4.
  EXPECT_EQ(LayerMask::GetMask("Gate", "Typo"), 1u << 2);
  EXPECT_TRUE(log.Contains("Typo", engine::LogLevel::Warning));
  // Bad names and slots are refused; a name stays with the layer that has it.
  for (auto [layer, name] : {std::pair{32, "Far"}, {-1, "Below"}, {3, ""}, {3, "Enemy"}}) {
    // Cleared in each round so that the warning has to come from this call and not from an earlier
    // one.
    log.Clear();
    LayerMask::SetLayerName(layer, name);
    EXPECT_TRUE(log.Contains("LayerMask", engine::LogLevel::Warning)) << layer << " " << name;
  }
  // The attempt to give "Enemy" to slot 3 must change neither side: the name still resolves to 5
  // and slot 3 stays unnamed.
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 5);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

using Queries = PhysicsFixture;

// The trigger stands in front of the solid box on the same line, so whichever filter removes the
// trigger shows by the farther box answering instead.
TEST_F(Queries, LayerMasksAndTriggerFlagsChooseWhatIsHit) {
  const int gate = 2, enemy = 5;
  Box("near trigger", {0, 0, 5}, vec3(1), enemy, true);
  Box("far solid", {0, 0, 10}, vec3(1), gate);
  // Turns a miss into the word "none", so that hits and misses are compared the same way and a
  // failure prints what was found.
  auto name = [&](std::uint32_t mask, QueryTriggers triggers) {
    auto hit = world.SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, 100, mask, triggers);
    return hit ? hit->collider->sceneObject().Name() : std::string("none");
  };
  EXPECT_EQ(name(engine::kAllLayers, QueryTriggers::Collide), "near trigger");
  EXPECT_EQ(name(engine::kAllLayers, QueryTriggers::Ignore), "far solid");
  EXPECT_EQ(name(LayerMask::Bit(gate), QueryTriggers::Collide), "far solid");
  EXPECT_EQ(name(LayerMask::Bit(enemy), QueryTriggers::Ignore), "none");
  EXPECT_EQ(name(LayerMask::Bit(9), QueryTriggers::Collide), "none");
  // The static shortcut asks the current scene's world.
  auto viaPhysics = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Bit(enemy));
  ASSERT_TRUE(viaPhysics);
  // The near box is a trigger and no flag is passed, so this also pins that triggers are hit by
  // default. Its front face is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(viaPhysics->distance, 4.5f, 1e-5f);
}

TEST_F(Queries, OnlyLiveCollidersAnswerAndMovedOnesAreFoundWhereTheyAreAfterAStep) {
  auto* box = Box("box", {0, 0, 10}, vec3(1));
  auto cast = [&] { return world.Raycast({0, 0, 0}, {0, 0, 1}); };
  // Cast straight after the box is added, with no step or sync: a new collider must be visible to
  // queries at once.
  ASSERT_TRUE(cast());
  box->SetEnabled(false);
  EXPECT_FALSE(cast());
  box->SetEnabled(true);
  EXPECT_TRUE(cast());
  box->sceneObject().SetActive(false);
  EXPECT_FALSE(cast());
  box->sceneObject().SetActive(true);
  box->transform().SetPosition({0, 0, 30});
  Step();
  ASSERT_TRUE(cast());
  EXPECT_NEAR(cast()->distance, 29.5f, 1e-5f);
  // Destruction is deferred, so the step is needed before the collider leaves the world and the
  // count falls to zero.
  scene.Destroy(&box->sceneObject());
  Step();
  EXPECT_FALSE(cast());
  EXPECT_EQ(world.ColliderCount(), 0u);
  // A zero direction, a negative reach or a broken number finds nothing rather than something arbitrary.
  Box("again", {0, 0, 0}, vec3(1));
  const float nan = std::nanf("");
  // The box now stands around the origin, so this cast and the negative reach below both start
  // inside it. They would report a hit at distance 0 if the bad argument were not refused first.
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 10));
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, -1));
  EXPECT_FALSE(world.SphereCast({nan, 0, 0}, 0.5f, {0, 0, 1}, 10));
  EXPECT_FALSE(world.SphereCast({0, 0, -5}, nan, {0, 0, 1}, 10));
  std::array<engine::Collider*, 2> out{};
  EXPECT_EQ(world.OverlapSphere({0, nan, 0}, 1.f, out), 0);
  // A collider whose transform went bad neither crashes the step nor is found.
  Box("broken", {nan, 0, 0}, vec3(1));
  Step();
  // One result, not zero: the bad collider must not spoil the search for the sound box at the
  // origin.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.f, out), 1);
}

// A broken or endless origin must not hit what every query visits (colliders too big for the grid).
TEST_F(Queries, NonFiniteOriginsHitNothingEvenOnHugeColliders) {
  Box("ground", {0, -0.5f, 0}, {400, 1, 400});
  const float nan = std::nanf("");
  // Control case: the same cast with finite numbers hits the ground, so the misses below come from
  // the bad values and not from the setup.
  ASSERT_TRUE(world.SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10));
  for (const vec3& origin : {vec3(nan, 5, 0), vec3(0, nan, 0), vec3(INFINITY, 5, 0), vec3(0, -INFINITY, 0)}) {
    EXPECT_FALSE(world.SphereCast(origin, 0.5f, {0, -1, 0}, 10));
    EXPECT_FALSE(world.Raycast(origin, {0, -1, 0}));
  }
  // An infinite radius would overlap everything, yet it counts as a broken number and finds
  // nothing.
  EXPECT_FALSE(world.SphereCast({0, 5, 0}, INFINITY, {0, -1, 0}, 10));
  std::array<engine::Collider*, 2> out{};
  EXPECT_EQ(world.OverlapSphere({nan, 0, 0}, 1.f, out), 0);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, nan, out), 0);
}

TEST_F(Queries, OverlapWritesTheNearestIntoTheCallersArrayAndNeverPastIt) {
  // Positions run from far to near: s0 at z = 2.5 down to s4 at z = 0.5. Insertion order is thus
  // the reverse of distance order, and the results must really be sorted.
  for (int i = 0; i < 5; ++i) Sphere("s" + std::to_string(i), {0, 0, 0.5f * static_cast<float>(5 - i)}, 0.25f);
  Box("trigger", {0, 0, 0}, vec3(0.5f), 0, true);
  Box("far", {0, 0, 20}, vec3(0.5f));

  std::array<engine::Collider*, 4> storage;
  // A non-null marker that equals no collider's address. It is only compared, never dereferenced;
  // any write beyond the two-element span would replace it.
  auto* sentinel = reinterpret_cast<engine::Collider*>(&storage);
  storage.fill(sentinel);
  // Five solid spheres are in range but the span has room for two, so the nearest two must be
  // kept, not the first two met.
  const int two = world.OverlapSphere({0, 0, 0}, 3.f, std::span(storage).first(2), engine::kAllLayers,
                                      QueryTriggers::Ignore);
  ASSERT_EQ(two, 2);
  EXPECT_EQ(storage[0]->sceneObject().Name(), "s4");
  EXPECT_EQ(storage[1]->sceneObject().Name(), "s3");
  EXPECT_EQ(storage[2], sentinel);
  EXPECT_EQ(storage[3], sentinel);

  std::array<engine::Collider*, 16> big{};
  const int all = world.OverlapSphere({0, 0, 0}, 3.f, big);
  // Five spheres plus the trigger, which counts by default and comes first because it surrounds
  // the query's centre. The box at z = 20 is out of range.
  ASSERT_EQ(all, 6);
  EXPECT_EQ(big[0]->sceneObject().Name(), "trigger");
  EXPECT_EQ(big[5]->sceneObject().Name(), "s0");
  EXPECT_EQ(big[6], nullptr);
  // The return value is the number written, not the number in range: six colliders qualify here
  // and the answer is still 0.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3.f, std::span<engine::Collider*>()), 0);
  // Touching counts; a hair apart does not.
  EXPECT_EQ(world.OverlapSphere({0, 0, 20.501f}, 0.25f, big), 0);
  // The box ends at z = 20.25 and the sphere begins at 20.5 - 0.25 = 20.25, so the gap is exactly
  // zero. At 20.501 it is a millimetre.
  EXPECT_EQ(world.OverlapSphere({0, 0, 20.5f}, 0.25f, big), 1);
}

// Random colliders along a stretch of road, and a check that the world's answers are exactly what
// testing every collider as it stands now would give.
class GridAgreement : public PhysicsFixture {
 protected:
  // Adds boxes, spheres and capsules in turn, spread over x -40 to 40 and z 0 to 1000. Capsule
  // settings are written after the component is added, so the caller must step or sync before the
  // first Agree.
  void Scatter(int count) {
    for (int i = 0; i < count; ++i) {
      const vec3 at(u(rng) * 40.f, u(rng) * 3.f, 500.f + u(rng) * 500.f);
      if (i % 3 == 0) {
        // Sizes reach 6.5 m in x and 40.5 m in z, so there are both small boxes and long ones that
        // can stretch over a wide area.
        auto* b = Box("b", at, vec3(0.5f + 3.f * (u(rng) + 1.f), 1.f, 0.5f + 20.f * (u(rng) + 1.f)));
        b->transform().SetLocalEulerAngles({0, u(rng) * 180.f, u(rng) * 30.f});
        all.push_back(b);
      } else if (i % 3 == 1) {
        all.push_back(Sphere("s", at, 0.2f + (u(rng) + 1.f)));
      } else {
        auto* c = Object("c", at)->AddComponent<CapsuleCollider>();
        c->direction = CapsuleAxis::X;
        c->height = 6.f;
        all.push_back(c);
      }
    }
  }
  // One random cast and overlap against brute force; `i` names the round in failures.
  void Agree(int i) {
    // Drawn from a slightly larger area than the colliders, so some queries start outside the
    // populated stretch, down to z = -20 and up to 1020.
    const vec3 origin(u(rng) * 45.f, u(rng) * 3.f, 500.f + u(rng) * 520.f);
    const vec3 dir = glm::normalize(vec3(u(rng), u(rng) * 0.2f, u(rng)));
    // One round in ten sweeps 400 m; the rest stay at 3 m, so both long walks through the grid and
    // short local lookups are exercised.
    const float reach = i % 10 == 0 ? 400.f : 3.f;
    const float radius = 0.4f * (u(rng) + 1.f);
    // Infinity stands for "nothing hit" and is the starting value for the minimum taken below.
    float expected = engine::kInfiniteDistance;
    // World shapes are recomputed from the current transforms and fields, bypassing whatever the
    // world has stored. Disabled and inactive colliders are skipped, as the queries must do.
    for (auto* c : all)
      if (c->IsActiveAndEnabled())
        if (auto h = engine::physics::SweepSphere(c->ComputeWorldShape(), origin, radius, dir, reach))
          expected = std::min(expected, h->distance);
    const auto hit = world.SphereCast(origin, radius, dir, reach);
    ASSERT_EQ(hit.has_value(), expected != engine::kInfiniteDistance) << i;
    if (hit) {
      // Compares the distance and not the collider: several shapes overlapping the start all give
      // 0, and any of them is a valid answer.
      ASSERT_FLOAT_EQ(hit->distance, expected) << i;
    }

    int overlapping = 0;
    for (auto* c : all)
      overlapping += c->IsActiveAndEnabled() && engine::physics::SphereOverlaps(c->ComputeWorldShape(), origin, 3.f);
    std::array<engine::Collider*, 64> out{};
    // The true count can exceed the array, and the query reports no more than it can write, hence
    // the cap at 64.
    ASSERT_EQ(world.OverlapSphere(origin, 3.f, out), std::min(overlapping, 64)) << i;
  }

  // The fixed seed repeats the same layout and queries in each run of a build, so the round number
  // in a failure can be reproduced.
  std::mt19937 rng{7};
  std::uniform_real_distribution<float> u{-1.f, 1.f};
  // Plain pointers to components that live in the scene. They stay valid because the tests disable
  // or move these colliders but destroy none.
  std::vector<engine::Collider*> all;
};

// The grid must find exactly what testing every collider would find, wherever the shapes stand.
TEST_F(GridAgreement, BroadphaseAgreesWithTestingEveryCollider) {
  Scatter(300);
  world.SyncTransforms();
  // A fatal failure inside Agree only returns from Agree; this wrapper makes it end the loop as
  // well.
  for (int i = 0; i < 2000; ++i) ASSERT_NO_FATAL_FAILURE(Agree(i));
}

// A crowd in one cell spans several of a bucket's chunks: taking ids out at a chunk's edges, its
// middle and its ends keeps the others, in the order they were filed; moving them away and back
// leaves the grid answering the same.
TEST(Broadphase, ACrowdedCellKeepsItsIdsInOrderThroughRemovalsAndMoves) {
  engine::physics::Broadphase grid;
  const engine::physics::Aabb here{{0.5f, 0.f, 0.5f}, {1.f, 1.f, 1.f}};
  const engine::physics::Aabb away{{400.5f, 0.f, 0.5f}, {401.f, 1.f, 1.f}};
  // Two bystanders elsewhere: a grid with a single filled bucket answers every query from it.
  grid.Insert(100, {{-200.5f, 0.f, 0.5f}, {-200.f, 1.f, 1.f}});
  grid.Insert(101, {{0.5f, 0.f, 300.5f}, {1.f, 1.f, 301.f}});
  std::vector<std::uint32_t> expected;
  for (std::uint32_t id = 0; id < 40; ++id) {
    grid.Insert(id, here);
    expected.push_back(id);
  }
  const auto found = [&grid](const engine::physics::Aabb& box) {
    std::vector<std::uint32_t> ids;
    grid.Query(box, [&ids](std::uint32_t id) { ids.push_back(id); });
    return ids;
  };
  for (std::uint32_t id : {14u, 15u, 0u, 39u, 29u, 30u, 7u}) {
    grid.Remove(id);
    // Mirrors the removal in the plain list. std::erase keeps the order of the rest, so the
    // comparison checks the ids and their order together.
    std::erase(expected, id);
    ASSERT_EQ(found(here), expected) << "after removing " << id;
  }
  // Ids move in the order `expected` lists them, so the new cell files them in that same order and
  // the list needs no change. Moving them back below relies on this too.
  for (std::uint32_t id : std::vector<std::uint32_t>(expected)) grid.Move(id, away);
  EXPECT_TRUE(found(here).empty());
  EXPECT_EQ(found(away), expected);
  for (std::uint32_t id : expected) grid.Move(id, here);
  EXPECT_EQ(found(here), expected);
  EXPECT_TRUE(found(away).empty());
}

// Between steps, with no sync asked for: colliders jump, turn, go under a moving parent, leave it, and
// switch off and on; every query still sees them where their transforms say.
TEST_F(GridAgreement, QueriesBetweenStepsSeeEveryMoveAndReparenting) {
  Scatter(150);
  engine::SceneObject* carrier = Object("carrier", {0, 0, 700});
  // Takes in the capsule settings made by Scatter, so later mismatches can only come from the
  // changes made in the loop.
  Step();
  for (int i = 0; i < 1500; ++i) {
    // Every 25th round alters one collider, stepping seven places through `all` each time: round
    // 50 gives 2 * 7 = 14 and, with 2 % 5 = 2, puts that collider under the carrier.
    if (i % 25 == 0) {
      engine::Collider* c = all[static_cast<std::size_t>(i / 25 * 7) % all.size()];
      engine::Transform& t = c->transform();
      switch (i / 25 % 5) {
        case 0: t.SetPosition(t.Position() + vec3(u(rng) * 30.f, 0, u(rng) * 200.f)); break;
        case 1: t.Rotate({u(rng) * 90.f, u(rng) * 90.f, 0}); break;
        case 2: t.SetParent(&carrier->transform()); break;
        case 3: c->SetEnabled(!c->Enabled()); break;
        case 4: t.SetParent(nullptr); break;
      }
      // Moves and scales (1 to 2 times) the parent alone. Its children change place without any
      // call on their own transforms, and the queries must notice that too.
      carrier->transform().SetPosition({u(rng) * 20.f, 0, 700.f + u(rng) * 250.f});
      carrier->transform().SetLocalScale(vec3(1.f + 0.5f * (u(rng) + 1.f)));
    }
    ASSERT_NO_FATAL_FAILURE(Agree(i));
    // An occasional step checks that stepping and the updates made between steps leave the world
    // in the same state.
    if (i % 300 == 299) Step();
  }
}

// The case a projectile lives by: the gate moved in its Update, the projectile moved in its own and
// swept at once, in one frame, with no physics step in between.
TEST_F(Queries, AProjectileSweptInItsUpdateHitsAGateMovedThisFrame) {
  // Moves by a fixed amount per Update and then runs `after`, so the callback sees the position
  // already reached in this frame.
  struct Mover final : engine::Component {
    vec3 velocity{0.f};
    std::function<void()> after;
    void Update() override {
      transform().SetPosition(transform().Position() + velocity);
      if (after) after();
    }
  };
  auto* gate = Box("gate", {0, 0, 50}, {4, 4, 0.5f});
  // The gate is set up before the projectile, and the test needs its Update to run first: with the
  // gate still at z = 50, a sweep of reach 2 from z = 9 would find nothing.
  gate->sceneObject().AddComponent<Mover>()->velocity = {0, 0, -40};  // to z = 10 in the first frame
  engine::SceneObject* projectile = Object("projectile", {0, 0, 0});
  auto* flight = projectile->AddComponent<Mover>();
  flight->velocity = {0, 0, 9};
  std::optional<engine::RaycastHit> hit;
  flight->after = [&] { hit = world.SphereCast(projectile->transform().Position(), 0.2f, {0, 0, 1}, 2.f); };
  Step();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, gate);
  // Gate centre at 10, less half its thickness, the projectile's own 9 m and the sphere's radius:
  // 0.55 m remain.
  EXPECT_NEAR(hit->distance, 10.f - 0.25f - 9.f - 0.2f, 1e-4f);
}

// Settings changed on a collider that does not move are taken at the next step, and not before a
// step or a sync asks for them.
TEST_F(Queries, ChangedSettingsOfAStillColliderApplyAtTheNextStep) {
  auto* sphere = Sphere("sphere", {0, 0, 10}, 0.5f);
  // Gives -1 for a miss, which no real hit can return. Triggers are ignored, so turning the sphere
  // into one shows up as a miss.
  auto distance = [&] {
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::kAllLayers, QueryTriggers::Ignore);
    return hit ? hit->distance : -1.f;
  };
  EXPECT_NEAR(distance(), 9.5f, 1e-5f);
  sphere->radius = 2.f;
  // The old radius must still answer, because writing a field does not by itself tell the world.
  EXPECT_NEAR(distance(), 9.5f, 1e-5f);
  Step();
  // The new radius of 2 brings the front to 10 - 2 = 8.
  EXPECT_NEAR(distance(), 8.f, 1e-5f);
  sphere->isTrigger = true;
  Step();
  EXPECT_EQ(distance(), -1.f);
  sphere->isTrigger = false;
  sphere->sceneObject().SetLayer(3);
  // A sync does the same job as a step here, picking up the trigger flag and the layer together.
  world.SyncTransforms();
  EXPECT_NEAR(distance(), 8.f, 1e-5f);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::LayerMask::Bit(0)));
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::LayerMask::Bit(3)));
  // Back on its first layer, moved while there: found where it is now, under that layer only.
  sphere->sceneObject().SetLayer(0);
  // No step or sync follows: the move is enough to bring the collider up to date, its layer
  // included. The front is then at 20 - 2 = 18.
  sphere->transform().SetPosition({0, 0, 20});
  EXPECT_NEAR(distance(), 18.f, 1e-5f);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::LayerMask::Bit(0)));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::LayerMask::Bit(3)));
}

TEST(ShapeOverlap, EveryPairOfShapesAgreesWithItsDistance) {
  using namespace engine::physics;
  // The last argument holds half extents: a box reaching 1 m each way and turned 45 degrees has
  // its upright edge at sqrt(2) on x, which `corner` relies on.
  const CollisionShape box = MakeCollisionBox({0, 0, 0}, engine::Euler(0, 45, 0), {1, 1, 1});
  const float corner = std::sqrt(2.f);  // the turned box reaches this far along x
  EXPECT_TRUE(ShapesOverlap(box, MakeCollisionSphere({corner + 0.5f, 0, 0}, 0.5f)));
  EXPECT_FALSE(ShapesOverlap(box, MakeCollisionSphere({corner + 0.501f, 0, 0}, 0.5f)));
  EXPECT_TRUE(ShapesOverlap(box, MakeCollisionCapsule({corner + 0.4f, -5, 0}, {corner + 0.4f, 5, 0}, 0.5f)));
  EXPECT_FALSE(ShapesOverlap(box, MakeCollisionCapsule({corner + 0.6f, -5, 0}, {corner + 0.6f, 5, 0}, 0.5f)));
  // The cores cross at right angles 2.5 - 1.5 = 1 apart, equal to the two radii together, so they
  // just touch. In the next check they are 1.1 apart.
  EXPECT_TRUE(ShapesOverlap(MakeCollisionCapsule({-5, 0, 2.5f}, {5, 0, 2.5f}, 0.5f), MakeCollisionCapsule({0, -5, 1.5f}, {0, 5, 1.5f}, 0.5f)));
  EXPECT_FALSE(ShapesOverlap(MakeCollisionCapsule({-5, 0, 2.5f}, {5, 0, 2.5f}, 0.5f), MakeCollisionCapsule({0, -5, 1.4f}, {0, 5, 1.4f}, 0.5f)));
  // Boxes: face to face, and the turned box's corner against an upright box's face.
  EXPECT_TRUE(ShapesOverlap(box, MakeCollisionBox({corner + 1.f, 0, 0}, engine::Identity(), {1, 1, 1})));
  EXPECT_FALSE(ShapesOverlap(box, MakeCollisionBox({corner + 1.01f, 0, 0}, engine::Identity(), {1, 1, 1})));
  // Both boxes are turned, so each reaches 1.414 along x and z and their upright bounds overlap at
  // an offset of 1.9. Along the shared face direction the centres are 1.9 * sqrt(2) = 2.69 apart,
  // more than 1 + 1, so only a test on the boxes' own axes separates them.
  EXPECT_FALSE(ShapesOverlap(MakeCollisionBox({0, 0, 0}, engine::Euler(0, 45, 0), {1, 1, 1}),
                             MakeCollisionBox({1.9f, 0, 1.9f}, engine::Euler(0, 45, 0), {1, 1, 1})));
  // A capsule passing right through a box, both ends outside.
  EXPECT_TRUE(ShapesOverlap(MakeCollisionCapsule({-5, 0, 0}, {5, 0, 0}, 0.1f), box));
}

}  // namespace
}  // namespace physics_test
