// Collisions between solid colliders: begin, stay and end with a contact record, on the same
// machinery (and with the same guarantees) as trigger pairs.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collision;
using Lines = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for each collision hook, and keeps the last record.
class Hits : public engine::Component {
 public:
  Hits(Lines& lines, bool wantStays) : lines_(lines) { SetReceivesContactStay(wantStays); }
  std::map<std::string, Collision> last;
  void ListenToStays() { SetReceivesContactStay(true); }

  void OnCollisionEnter(const Collision& c) override { Note("hit", c); }
  void OnCollisionStay(const Collision& c) override { Note("touch", c); }
  void OnCollisionExit(const Collision& c) override { Note("part", c); }
  void OnTriggerEnter(engine::Collider& other) override { lines_.push_back(Own() + " trigger " + Name(other)); }

 private:
  static std::string Name(const engine::Collider& c) { return c.sceneObject().Name(); }
  std::string Own() const { return sceneObject().Name(); }
  void Note(const std::string& kind, const Collision& c) {
    lines_.push_back(Own() + " " + kind + " " + Name(*c.collider));
    last[kind] = c;
  }
  Lines& lines_;
};

class Collisions : public PhysicsFixture {
 protected:
  engine::SphereCollider* Ball(const std::string& name, const vec3& at, bool wantStays = true) {
    auto* s = Sphere(name, at, 0.5f);
    s->isKinematic = true;
    hits[name] = s->sceneObject().AddComponent<Hits>(lines, wantStays);
    return s;
  }
  engine::BoxCollider* Wall(const std::string& name, const vec3& at, bool wantStays = true) {
    auto* b = Box(name, at, {4, 4, 1});
    hits[name] = b->sceneObject().AddComponent<Hits>(lines, wantStays);
    return b;
  }
  Lines Take() { return std::exchange(lines, {}); }
  Lines lines;
  std::map<std::string, Hits*> hits;
};

TEST_F(Collisions, BeginStayAndEndWithWhereTheShapesMeet) {
  Wall("wall", {0, 0, 5});
  auto* ball = Ball("ball", {0, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  ball->transform().SetPosition({0, 0, 4.2f});  // 0.3 into the wall's near face (z = 4.5)
  Step();
  // The older collider of a pair hears it first.
  EXPECT_EQ(Take(), (Lines{"wall hit ball", "ball hit wall"}));
  EXPECT_EQ(world.CollisionContactCount(), 1u);
  EXPECT_EQ(world.TriggerContactCount(), 0u);
  // Each side hears the other collider, a point on the wall's face and the normal towards itself.
  const Collision& onBall = hits["ball"]->last["hit"];
  const Collision& onWall = hits["wall"]->last["hit"];
  EXPECT_EQ(onBall.collider->sceneObject().Name(), "wall");
  EXPECT_EQ(onWall.collider, ball);
  EXPECT_NEAR(glm::distance(onBall.normal, vec3(0, 0, -1)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(onWall.normal, vec3(0, 0, 1)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(onBall.point, vec3(0, 0, 4.5f)), 0.f, 1e-5f);
  Step();
  EXPECT_EQ(Take(), (Lines{"wall touch ball", "ball touch wall"}));
  ball->transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"wall part ball", "ball part wall"}));
  EXPECT_EQ(world.CollisionContactCount(), 0u);
  EXPECT_EQ(hits["ball"]->last["part"].collider->sceneObject().Name(), "wall");
}

TEST_F(Collisions, OnlyPairsWithAMovingBodyAndOnlyBetweenSolids) {
  Wall("left", {-1, 0, 5});
  Wall("right", {1, 0, 5});  // two still walls overlapping: nothing moves, nothing is told
  Ball("ball", {0, 0, 0});
  auto* gate = Box("gate", {0, 0, 0}, vec3(2), 0, true);  // a trigger is a trigger pair, not a hit
  Step();
  EXPECT_EQ(Take(), (Lines{"ball trigger gate"}));
  EXPECT_EQ(world.CollisionContactCount(), 0u);
  // Turning the gate solid ends the trigger pair and begins a collision.
  gate->isTrigger = false;
  Step();
  EXPECT_EQ(Take(), (Lines{"ball hit gate"}));
  // Layers that ignore each other do not collide.
  engine::Physics::IgnoreLayerCollision(0, 6);
  gate->sceneObject().SetLayer(6);
  Step();
  EXPECT_EQ(Take(), (Lines{"ball part gate"}));
}

TEST_F(Collisions, StaysReachOnlyComponentsThatAskForThem) {
  Wall("wall", {0, 0, 5}, false);
  Ball("ball", {0, 0, 4.2f});
  Step(3);
  EXPECT_EQ(Take(), (Lines{"wall hit ball", "ball hit wall", "ball touch wall", "ball touch wall"}));
  // A component that starts listening while the pair lasts hears the next stay; so does one added.
  hits["wall"]->ListenToStays();
  Step();
  EXPECT_EQ(Take(), (Lines{"wall touch ball", "ball touch wall"}));
  hits["wall"]->sceneObject().AddComponent<Hits>(lines, true);
  Step();
  EXPECT_EQ(Take(), (Lines{"wall touch ball", "wall touch ball", "ball touch wall"}));
}

// Removing colliders in the middle of a scene's pairs ends theirs and leaves the others' events in
// the order they had, step after step.
TEST_F(Collisions, RemovalsNeverReorderTheOtherPairsEvents) {
  Wall("wall", {0, 0, 5}, false);
  std::vector<engine::SphereCollider*> balls;
  for (int i = 0; i < 5; ++i) balls.push_back(Ball("b" + std::to_string(i), {-2.2f + 1.1f * i, 0, 4.2f}));
  Step(2);
  const Lines all = Take();
  EXPECT_EQ(Lines(all.end() - 5, all.end()),
            (Lines{"b0 touch wall", "b1 touch wall", "b2 touch wall", "b3 touch wall", "b4 touch wall"}));
  balls[1]->SetEnabled(false);  // ends at once
  EXPECT_EQ(Take(), (Lines{"wall part b1", "b1 part wall"}));
  scene.Destroy(&balls[3]->sceneObject());  // hears nothing more; the wall hears the end
  Step();
  EXPECT_EQ(Take(), (Lines{"b0 touch wall", "b2 touch wall", "b4 touch wall", "wall part b3"}));
  balls[1]->SetEnabled(true);
  Step();
  Lines touches;
  for (const std::string& line : Take())
    if (line.find("touch") != std::string::npos && line.rfind("b1", 0) != 0) touches.push_back(line);
  EXPECT_EQ(touches, (Lines{"b0 touch wall", "b2 touch wall", "b4 touch wall"}));
}

// A debris fragment: its mesh collider gives the body its hull and the queries its bounds.
TEST_F(Collisions, MeshCollidersShapeFragmentsForQueriesAndTheirBodies) {
  engine::SceneObject* fragment = Object("fragment", {0, 2, 10});
  fragment->transform().SetLocalScale(vec3(2.f));
  auto* mesh = fragment->AddComponent<engine::MeshCollider>();
  mesh->SetPoints({{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0.2f, -0.25f}});
  auto* body = fragment->AddComponent<engine::RigidBody>();
  body->SetMass(0.1f);
  body->SetKinematic(true);
  Step();
  // Bounds x -0.5..0.5, y 0..1, z -0.25..1, doubled by the scale: the near face at z = 10 - 0.5.
  auto hit = world.Raycast({0, 2.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mesh);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  // Still while kinematic; once it blows, the hull's centre of mass flies.
  EXPECT_NEAR(glm::distance(body->WorldCenterOfMass(), vec3(0, 3, 10.75f)), 0.f, 1e-4f);
  body->SetKinematic(false);
  body->SetMass(1.f);
  body->AddExplosionForce(5.f, {0, 3, 8}, 10.f, 0.f, engine::ForceMode::Impulse);
  EXPECT_GT(body->Velocity().z, 1.f);
  Step(5);
  EXPECT_GT(fragment->transform().Position().z, 10.05f);
  // The query world follows the flying fragment without being asked to.
  auto later = world.Raycast({0, fragment->transform().Position().y + 0.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(later);
  EXPECT_GT(later->distance, 9.5f);
  // Broken points are refused, the hull stays.
  testing_support::LogCapture log;
  mesh->SetPoints({{0, std::nanf(""), 0}});
  EXPECT_TRUE(log.Contains("not finite", engine::LogLevel::Warning));
  EXPECT_EQ(mesh->Points().size(), 5u);
}

}  // namespace
}  // namespace physics_test
