// The physics events listener: a child's trigger and collision contacts heard by an owner through
// the listener's events, enter and exit once per contact, stay at every step in between, and
// nothing once the listener is gone.
#include "game/utilities/PhysicEventsListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::vec3;
using Lines = std::vector<std::string>;

// One owner with two children, a trigger box at z 5 and a solid box at z -5, each with its own
// listener. The ball starts at the origin with a radius of 0.5, clear of both boxes, and the tests
// move it in and out by setting its position.
class PhysicEventsListenerTest : public testing_support::SceneFixture {
 protected:
  // The world is a reference member, so it has to be bound here, before the body creates any
  // colliders.
  PhysicEventsListenerTest() : world(engine::PhysicsWorld::Install(scene)) {
    engine::Scene::BuildScope build(scene);
    auto* owner = scene.CreateObject("Owner");
    auto* area = scene.CreateObject("Area", owner);
    area->transform().SetLocalPosition(vec3(0.f, 0.f, 5.f));
    trigger = area->AddComponent<engine::BoxCollider>();
    trigger->size = vec3(2.f);
    trigger->isTrigger = true;
    triggerListener = area->AddComponent<game::PhysicEventsListener>();
    auto* wall = scene.CreateObject("Wall", owner);
    wall->transform().SetLocalPosition(vec3(0.f, 0.f, -5.f));
    wall->AddComponent<engine::BoxCollider>()->size = vec3(2.f);
    wallListener = wall->AddComponent<game::PhysicEventsListener>();
    ball = scene.CreateObject("Ball");
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.5f;
    // A kinematic body is not pushed by contacts, so the ball stays where a test puts it, even
    // inside the wall.
    sphere->isKinematic = true;
  }

  // Subscribes "<tag> <event> <other>" lines to all six events of `listener`.
  void Listen(game::PhysicEventsListener& listener, const std::string& tag) {
    // The inner lambda holds its own copy of the tag and a pointer to a string literal, so both
    // remain valid after Listen returns.
    auto note = [this, tag](const char* what) {
      return [this, tag, what](engine::Collider& other) { lines.push_back(tag + " " + what + " " + other.sceneObject().Name()); };
    };
    // Collision events pass a Collision instead of a Collider, hence a second factory that takes
    // the name from its collider.
    auto noteHit = [this, tag](const char* what) {
      return [this, tag, what](const engine::Collision& c) {
        lines.push_back(tag + " " + what + " " + c.collider->sceneObject().Name());
      };
    };
    subs += listener.TriggerEnter.Subscribe(note("enter"));
    subs += listener.TriggerStay.Subscribe(note("stay"));
    subs += listener.TriggerExit.Subscribe(note("exit"));
    subs += listener.CollisionEnter.Subscribe(noteHit("hit"));
    subs += listener.CollisionStay.Subscribe(noteHit("touch"));
    subs += listener.CollisionExit.Subscribe(noteHit("part"));
  }

  // Hands over the lines and leaves the list empty, so the next check sees only what came later.
  Lines Take() { return std::exchange(lines, {}); }

  engine::PhysicsWorld& world;
  engine::BoxCollider* trigger = nullptr;
  game::PhysicEventsListener* triggerListener = nullptr;
  game::PhysicEventsListener* wallListener = nullptr;
  engine::SceneObject* ball = nullptr;
  engine::SubscriptionBag subs;
  Lines lines;
};

TEST_F(PhysicEventsListenerTest, EnterAndExitOncePerContactAndAStayAtEveryStepBetween) {
  Listen(*triggerListener, "area");
  Listen(*wallListener, "wall");
  Step();
  // The ball touches neither box at the origin, so the first step must stay silent.
  EXPECT_TRUE(Take().empty());
  for (vec3 inside : {vec3(0.f, 0.f, 5.f), vec3(0.f, 0.f, -5.f)}) {
    ball->transform().SetPosition(inside);
    // Three steps inside give one enter and two stays. Of the two steps outside, the first gives
    // the exit and the second must give nothing.
    Step(3);
    ball->transform().SetPosition(vec3(20.f, 0.f, 0.f));
    Step(2);
  }
  // The trigger reports only enter, stay and exit, and the wall only hit, touch and part, so
  // neither kind of contact leaks into the other's events.
  EXPECT_EQ(Take(), (Lines{"area enter Ball", "area stay Ball", "area stay Ball", "area exit Ball",
                           "wall hit Ball", "wall touch Ball", "wall touch Ball", "wall part Ball"}));
}

TEST_F(PhysicEventsListenerTest, SubscribersAreCalledInOrderAndNoneAfterUnsubscribingOrDestruction) {
  Lines order;
  engine::Subscription first = triggerListener->TriggerEnter.Subscribe([&](engine::Collider&) { order.push_back("first"); });
  engine::Subscription second = triggerListener->TriggerEnter.Subscribe([&](engine::Collider&) { order.push_back("second"); });
  // One step inside and one outside raise TriggerEnter once, and the ball ends outside, ready for
  // a fresh contact.
  auto enterAndLeave = [&] {
    ball->transform().SetPosition(vec3(0.f, 0.f, 5.f));
    Step();
    ball->transform().SetPosition(vec3(20.f, 0.f, 0.f));
    Step();
  };
  enterAndLeave();
  EXPECT_EQ(order, (Lines{"first", "second"}));
  // Drops only the first handler, so the next contact adds a single "second" and the list grows
  // from two entries to three.
  first.Reset();
  enterAndLeave();
  EXPECT_EQ(order, (Lines{"first", "second", "second"}));

  Listen(*triggerListener, "area");
  // Only the listener component goes, and Step lets the removal take effect. The area and its
  // collider stay, so the ball still makes contact and the silence is due to the missing listener.
  scene.Destroy(triggerListener);
  Step();
  enterAndLeave();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_TRUE(Take().empty());
  // The handle was never reset, yet it must report that its event is gone.
  EXPECT_FALSE(second.Active());
}

}  // namespace
