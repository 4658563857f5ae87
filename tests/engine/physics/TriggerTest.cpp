#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using Lines = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every trigger callback it gets.
class Recorder : public engine::Component {
 public:
  explicit Recorder(Lines& lines) : lines_(lines) { SetReceivesContactStay(true); }
  std::function<void(const std::string& kind, Collider& other)> react;

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const std::string& kind, Collider& other) {
    lines_.push_back(sceneObject().Name() + " " + kind + " " + other.sceneObject().Name());
    if (react) react(kind, other);
  }
  Lines& lines_;
};

class Triggers : public PhysicsFixture {
 protected:
  std::size_t CountOf(const std::string& line) const { return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line)); }
  Recorder* Gate() {
    auto* c = Box("gate", {0, 0, 5}, {2, 2, 2}, 0, true);
    return c->sceneObject().AddComponent<Recorder>(lines);
  }
  engine::SphereCollider* Runner(const std::string& name, const vec3& at) {
    auto* c = Sphere(name, at, 0.5f);
    c->isKinematic = true;
    c->sceneObject().AddComponent<Recorder>(lines);
    return c;
  }
  Lines Take() {
    Lines out;
    out.swap(lines);
    return out;
  }

  Lines lines;
};

enum class BodyKind { KinematicCollider, KinematicTrigger, CharacterController, ChildOfRigidBody, BothMoving };

class CrossingTrigger : public Triggers, public ::testing::WithParamInterface<BodyKind> {};

TEST_P(CrossingTrigger, BeginsOnceStaysWhileTouchingAndEndsOnce) {
  Recorder* gate = Gate();
  engine::SceneObject* mover = Object("runner", {0, 0, 0});
  mover->AddComponent<Recorder>(lines);
  switch (GetParam()) {
    case BodyKind::KinematicCollider: mover->AddComponent<engine::SphereCollider>()->isKinematic = true; break;
    case BodyKind::KinematicTrigger: {
      auto* s = mover->AddComponent<engine::SphereCollider>();
      s->isKinematic = s->isTrigger = true;
      break;
    }
    case BodyKind::CharacterController: {
      auto* cc = mover->AddComponent<engine::CharacterController>();
      cc->height = 1.f;  // a sphere of radius 0.5, like the others
      break;
    }
    case BodyKind::ChildOfRigidBody: {
      auto* rb = mover->AddComponent<engine::RigidBody>();
      rb->SetSphereShape(0.5f);
      rb->SetKinematic(true);
      Object("child", {0, 0, 0})->transform().SetParent(&mover->transform(), false);
      mover->transform().GetChild(0)->sceneObject().AddComponent<engine::SphereCollider>();
      break;
    }
    case BodyKind::BothMoving:  // the gate moves too: the pair is still one contact
      mover->AddComponent<engine::SphereCollider>()->isKinematic = true;
      gate->GetComponent<Collider>()->isKinematic = true;
      break;
  }
  // The trigger spans z 4..6; the sphere touches it while its centre is within 3.5..6.5.
  for (int k = 0; k < 20; ++k) {
    mover->transform().SetPosition({0, 0, 0.5f * static_cast<float>(k)});
    Step();
  }
  const std::string other = GetParam() == BodyKind::ChildOfRigidBody ? "child" : "runner";
  EXPECT_EQ(CountOf("gate enter " + other), 1u);
  EXPECT_EQ(CountOf("gate stay " + other), 6u);
  EXPECT_EQ(CountOf("gate exit " + other), 1u);
  // The body's own object hears it too, also when the collider sits on a child.
  EXPECT_EQ(CountOf("runner enter gate"), 1u);
  EXPECT_EQ(CountOf("runner stay gate"), 6u);
  EXPECT_EQ(CountOf("runner exit gate"), 1u);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), "gate enter " + other);
  EXPECT_EQ(lines.back(), "runner exit gate");
  EXPECT_EQ(world.TriggerContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, CrossingTrigger,
                         ::testing::Values(BodyKind::KinematicCollider, BodyKind::KinematicTrigger,
                                           BodyKind::CharacterController, BodyKind::ChildOfRigidBody,
                                           BodyKind::BothMoving));

TEST_F(Triggers, NeedAMovingBodyAndLayersThatCollide) {
  Gate();
  Sphere("post", {0, 0, 5}, 0.5f);  // static, inside the trigger: no contact
  auto* runner = Runner("runner", {0, 0, 5});
  runner->sceneObject().SetLayer(9);
  engine::Physics::IgnoreLayerCollision(0, 9);
  Step(3);
  EXPECT_TRUE(lines.empty());
  engine::Physics::IgnoreLayerCollision(9, 0, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"gate enter runner", "runner enter gate"}));
  // A solid pair makes no contact, whatever moves.
  runner->isTrigger = false;
  auto* solid = Sphere("solid", {20, 0, 0}, 1.f);
  solid->isKinematic = true;
  runner->transform().SetPosition({20, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit runner", "runner exit gate"}));
}

TEST_F(Triggers, DisablingTheTriggerMidContactEndsTheContactOnceAndAtOnce) {
  Recorder* gate = Gate();
  Runner("runner", {0, 0, 5});
  Step(2);
  EXPECT_EQ(Take(), (Lines{"gate enter runner", "runner enter gate", "gate stay runner", "runner stay gate"}));
  gate->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"gate exit runner", "runner exit gate"}));
  Step(3);
  EXPECT_TRUE(lines.empty());
  gate->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"gate enter runner", "runner enter gate"}));
}

TEST_F(Triggers, DeactivatingTheBodyEndsItsContactsOnce) {
  Gate();
  auto* runner = Runner("runner", {0, 0, 5});
  Step();
  Take();
  runner->sceneObject().SetActive(false);
  // The collider goes first (it was added first), so the runner's recorder still hears the end.
  EXPECT_EQ(Take(), (Lines{"gate exit runner", "runner exit gate"}));
  Step(2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(Triggers, DestroyingTheBodyMidContactEndsItOnceAndTellsOnlyTheSurvivor) {
  Gate();
  auto* runner = Runner("runner", {0, 0, 5});
  Step();
  Take();
  scene.Destroy(&runner->sceneObject());
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit runner"}));
  Step(2);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(world.TriggerContactCount(), 0u);
}

TEST_F(Triggers, AHandlerDestroyingTheOtherObjectLosesAndDoublesNothing) {
  Recorder* gate = Gate();
  Runner("first", {0, 0, 4.5f});
  Runner("second", {0, 0, 5.5f});
  gate->react = [&](const std::string& kind, Collider& other) {
    if (kind == "enter") scene.DestroyNow(&other.sceneObject());  // deferred: the dispatch is a walk
  };
  Step();
  Step(3);
  // Each doomed runner is told nothing more; the gate hears one end per begin.
  EXPECT_EQ(lines, (Lines{"gate enter first", "gate enter second", "gate exit second", "gate exit first"}));
  EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(Triggers, AHandlerDisablingTheTriggerEndsEveryPairOnceInOrder) {
  Recorder* gate = Gate();
  Runner("first", {0, 0, 4.5f});
  Runner("second", {0, 0, 5.5f});
  gate->react = [&](const std::string& kind, Collider&) {
    if (kind == "enter") gate->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  };
  Step(3);
  // The first pair ends right after its begin; the second never began, so it never ends either.
  EXPECT_EQ(lines, (Lines{"gate enter first", "first enter gate", "gate exit first", "first exit gate"}));
}

TEST_F(Triggers, CollidersAddedByAHandlerJoinFromTheNextStep) {
  Recorder* gate = Gate();
  auto* runner = Runner("runner", {0, 0, 5});
  gate->react = [&](const std::string& kind, Collider&) {
    if (kind != "enter") return;
    auto* late = Sphere("late", {0, 0, 5}, 1.f, 0, true);
    late->sceneObject().AddComponent<Recorder>(lines);
  };
  Step();
  EXPECT_EQ(Take(), (Lines{"gate enter runner", "runner enter gate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"gate stay runner", "runner stay gate", "runner enter late", "late enter runner"}));
  // Doomed before the step: no stays for it, then one end for each trigger when it goes.
  scene.Destroy(&runner->sceneObject());
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit runner", "late exit runner"}));
}

// Whether a collider rides on a body follows the hierarchy: one taken off a body stops being a moving
// body (its contact with a static trigger ends), one put under a body becomes one.
TEST_F(Triggers, ReparentedCollidersFollowTheBodyTheyAreNowUnder) {
  Gate();
  engine::SceneObject* rig = Object("rig", {0, 0, 5});
  rig->AddComponent<Recorder>(lines);
  auto* rb = rig->AddComponent<engine::RigidBody>();
  rb->SetSphereShape(0.1f);
  rb->SetKinematic(true);
  engine::SceneObject* hand = Object("hand", {0, 0, 5});
  hand->transform().SetParent(&rig->transform());
  hand->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  Step();
  EXPECT_EQ(Take(), (Lines{"gate enter hand", "rig enter gate"}));
  hand->transform().SetParent(nullptr);
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit hand", "rig exit gate"}));
  Step();
  EXPECT_TRUE(lines.empty());

  engine::SceneObject* player = Object("player", {0, 0, 20});
  player->AddComponent<Recorder>(lines);
  player->AddComponent<engine::CharacterController>();
  hand->transform().SetParent(&player->transform());
  Step();
  EXPECT_EQ(Take(), (Lines{"gate enter hand", "player enter gate"}));
  EXPECT_EQ(world.TriggerContactCount(), 1u);
  // Handed from one body straight to another while touching: the old body hears the end, the new
  // one the begin.
  hand->transform().SetParent(&rig->transform());
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit hand", "player exit gate", "gate enter hand", "rig enter gate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"gate stay hand", "rig stay gate"}));
}

// Removing only the collider component (or the body that made it a mover) mid-contact.
TEST_F(Triggers, DestroyingTheColliderOrItsBodyComponentEndsThePairOnce) {
  Gate();
  auto* runner = Runner("runner", {0, 0, 5});
  engine::SceneObject* crate = Object("crate", {0, 0, 5.5f});
  crate->AddComponent<Recorder>(lines);
  crate->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* rb = crate->AddComponent<engine::RigidBody>();
  rb->SetKinematic(true);
  Step();
  Take();
  scene.Destroy(runner);
  scene.Destroy(rb);
  Step();
  // Both are live until the frame's end: one more stay each, then the collider's removal ends its pair
  // (its object, which stays, hears it) and the crate stops being a mover at the next step.
  EXPECT_EQ(Take(), (Lines{"gate stay runner", "runner stay gate", "gate stay crate", "crate stay gate",
                           "gate exit runner", "runner exit gate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"gate exit crate", "crate exit gate"}));
  Step(2);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(world.TriggerContactCount(), 0u);
}

// Handlers that move an object to a layer that does not collide, or turn a trigger solid, end the
// pair at the next step, once.
TEST_F(Triggers, LayerAndTriggerChangesByHandlersEndThePairOnce) {
  Recorder* gate = Gate();
  auto* first = Runner("first", {0, 0, 4.5f});
  Runner("second", {0, 0, 5.5f});
  engine::Physics::IgnoreLayerCollision(0, 9);
  gate->react = [&](const std::string& kind, Collider& other) {
    if (kind != "stay") return;
    if (&other == first) other.sceneObject().SetLayer(9);
    else gate->GetComponent<engine::BoxCollider>()->isTrigger = false;
  };
  Step(4);
  EXPECT_EQ(CountOf("gate enter first"), 1u);
  EXPECT_EQ(CountOf("gate stay first"), 1u);
  EXPECT_EQ(CountOf("gate exit first"), 1u);
  EXPECT_EQ(CountOf("first exit gate"), 1u);
  EXPECT_EQ(CountOf("gate exit second"), 1u);
  EXPECT_EQ(CountOf("second exit gate"), 1u);
  EXPECT_EQ(world.TriggerContactCount(), 0u);
}

// A handler that destroys a debris body, or switches it off, in the middle of the step's events.
TEST_F(Triggers, HandlersDestroyingOrDisablingDebrisBodiesMidDispatch) {
  Recorder* gate = Gate();
  std::vector<engine::RigidBody*> bodies;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* o = Object("debris" + std::to_string(i), {0.5f * float(i - 1), 0, 5});
    o->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* rb = o->AddComponent<engine::RigidBody>();
    rb->SetUseGravity(false);
    bodies.push_back(rb);
  }
  gate->react = [&](const std::string& kind, Collider& other) {
    if (kind != "enter") return;
    if (other.sceneObject().Name() == "debris0") scene.Destroy(&other.sceneObject());
    if (other.sceneObject().Name() == "debris1") other.GetComponent<engine::RigidBody>()->SetEnabled(false);
  };
  Step(3);
  EXPECT_EQ(CountOf("gate enter debris0"), 1u);
  EXPECT_EQ(CountOf("gate exit debris0"), 1u);
  // Without its body the second is a static collider: its pair ends.
  EXPECT_EQ(CountOf("gate enter debris1"), 1u);
  EXPECT_EQ(CountOf("gate exit debris1"), 1u);
  EXPECT_EQ(CountOf("gate stay debris2"), 2u);
  EXPECT_EQ(world.TriggerContactCount(), 1u);
}

TEST(TriggerTeardown, ASceneGoingAwayWithLiveContactsCallsNoOne) {
  Lines lines;
  {
    engine::Scene local;
    auto* gate = local.CreateObject("gate");
    gate->AddComponent<engine::BoxCollider>()->isTrigger = true;
    gate->AddComponent<Recorder>(lines);
    auto* runner = local.CreateObject("runner");
    runner->AddComponent<engine::SphereCollider>()->isKinematic = true;
    runner->AddComponent<Recorder>(lines);
    local.Step(1.f / 60.f);
    ASSERT_EQ(lines.size(), 2u);
  }
  EXPECT_EQ(lines.size(), 2u);
}

// Debris bodies, their colliders and the world go in whatever order the scene takes them.
TEST(TriggerTeardown, ASceneWithDebrisBodiesGoesAwayCleanly) {
  for (int order = 0; order < 2; ++order) {
    engine::Scene local;
    engine::SceneObject* parent = local.CreateObject("parent");
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject* o = local.CreateObject("piece", order == 0 ? parent : nullptr);
      o->transform().SetPosition({float(i), 1, 0});
      o->AddComponent<engine::BoxCollider>();
      o->AddComponent<engine::RigidBody>()->AddExplosionForce(5.f, {0, 0, 0}, 10.f);
    }
    if (order == 1) parent->AddComponent<engine::RigidBody>();
    local.Step(1.f / 60.f);
    local.Step(1.f / 60.f);
  }
}

}  // namespace
}  // namespace physics_test
