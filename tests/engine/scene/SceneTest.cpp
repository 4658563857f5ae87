/*
 * Checks when a scene calls its components' hooks and when it takes objects away, often by
 * comparing whole call sequences. Probes append "id:hook" to the running test's list through
 * g_calls, which the fixture sets before the test body and clears after it. Other components call
 * back into the scene from inside their own hooks, to destroy, add or reparent while a walk is
 * running. Destruction asked for at such a moment waits, so tests use Step() for a whole frame or
 * RunPhase(FramePhase::Destroy) for the removals alone, then look at the counts and references
 * that remain.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Template.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Null whenever no SceneTest is alive; Say() checks it before writing.
std::vector<std::string>* g_calls = nullptr;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string name = "p") : id(std::move(name)) {}
  void Say(const char* what) {
    if (g_calls) g_calls->push_back(id + ":" + what);
  }
  void OnCreate() override { Say("create"); }
  void OnEnabled() override { Say("enable"); }
  void Start() override { Say("start"); }
  void Update() override { Say("update"); }
  void AfterUpdate() override { Say("after"); }
  void OnDisabled() override { Say("disable"); }
  void OnDestroyed() override { Say("destroyed"); }
};

// Has no hooks and records nothing; it serves as a second type for lookups to tell apart from
// Probe.
struct Other : Component {};

class SceneTest : public testing_support::SceneFixture {
 protected:
  SceneTest() { g_calls = &calls; }
  // `calls` is destroyed before the base fixture, so the pointer must be null by then: a probe
  // hook that ran during the base's teardown would otherwise write to a dead vector.
  ~SceneTest() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, LifeCycleOrderWithinOneFrame) {
  auto* o = scene.CreateObject("o");
  o->AddComponent<Probe>("a");
  Step();
  // Create and enable come from AddComponent itself, the other three from the frame.
  EXPECT_EQ(calls, (Calls{"a:create", "a:enable", "a:start", "a:update", "a:after"}));
  calls.clear();
  scene.Destroy(o);
  EXPECT_TRUE(calls.empty());  // deferred
  Step();
  // Destroy() only marks the object, so it gets one more full frame, and the removal hooks follow
  // at its end. There is no second start.
  EXPECT_EQ(calls, (Calls{"a:update", "a:after", "a:disable", "a:destroyed"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, UpdatesRunInCreationOrderAndSkipInactive) {
  auto* x = scene.CreateObject("x");
  auto* y = scene.CreateObject("y", x);
  // The child's probe is added before the parent's, so creation order and hierarchy order differ
  // and the expectations below can tell them apart.
  y->AddComponent<Probe>("y");
  x->AddComponent<Probe>("x");
  Step();
  calls.clear();
  x->SetActive(false);
  // Deactivation walks down the hierarchy, so x comes before y although y's probe is older.
  EXPECT_EQ(calls, (Calls{"x:disable", "y:disable"}));
  EXPECT_FALSE(y->ActiveInHierarchy());
  // Only the parent's flag changed; y keeps its own and is inactive through x.
  EXPECT_TRUE(y->ActiveSelf());
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty());
  x->SetActive(true);
  // Drops the enable calls made by SetActive(true), leaving just the frame to compare.
  calls.clear();
  Step();
  // Updates follow component creation, and both finish before the first AfterUpdate. Neither probe
  // starts again after being switched back on.
  EXPECT_EQ(calls, (Calls{"y:update", "x:update", "y:after", "x:after"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoStartUntilEnabled) {
  auto* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>("p");
  p->SetEnabled(false);
  // Create, enable and disable have been recorded by now; the frame itself must add nothing.
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty());
  p->SetEnabled(true);
  Step();
  // Start was held back while the component was disabled and comes in its first enabled frame.
  EXPECT_EQ(calls, (Calls{"p:enable", "p:start", "p:update", "p:after"}));
}

TEST_F(SceneTest, DestroyRemovesChildrenFirstAndRefsReadNull) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  parent->AddComponent<Probe>("parent");
  parent->AddComponent<Probe>("parent-second");
  auto* cp = child->AddComponent<Probe>("child");
  Ref<Probe> ref(cp);
  Ref<SceneObject> objRef(child);
  calls.clear();
  scene.Destroy(parent);
  // The mark reaches descendants at once, even though nothing is removed yet.
  EXPECT_TRUE(child->IsBeingDestroyed());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  // Runs the removals without a frame around them, so no start or update calls mix into the list.
  scene.RunPhase(FramePhase::Destroy);
  // Children first, then the object's components, the last added first.
  EXPECT_EQ(calls, (Calls{"child:disable", "child:destroyed", "parent-second:disable", "parent-second:destroyed",
                          "parent:disable", "parent:destroyed"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
}

TEST_F(SceneTest, DestroyDuringUpdateIsDeferredAndDestroyNowDuringWalkToo) {
  struct Killer : Component {
    SceneObject* victim = nullptr;
    bool now = false;
    void Update() override {
      if (!victim) return;
      if (now)
        scene().DestroyNow(victim);
      else
        scene().Destroy(victim);
      // Forgets the victim after one request, since the pointer dangles once the frame has ended.
      victim = nullptr;
    }
  };
  auto* killerObj = scene.CreateObject("killer");
  auto* victim = scene.CreateObject("victim");
  victim->AddComponent<Probe>("v");
  // Added after the victim's probe, so v:update is recorded before the request is made. It is
  // v:after that shows the victim outliving DestroyNow().
  auto* k = killerObj->AddComponent<Killer>();
  k->victim = victim;
  k->now = true;
  calls.clear();
  Step();
  // The victim still updated this frame, then went at the end of it.
  EXPECT_EQ(calls, (Calls{"v:start", "v:update", "v:after", "v:disable", "v:destroyed"}));
  // Turning an immediate request into a deferred one leaves a warning in the log.
  EXPECT_TRUE(log.Contains("deferred", LogLevel::Warning));
  EXPECT_EQ(scene.FindObject("victim"), nullptr);
}

TEST_F(SceneTest, DestroyNowOutsideWalkIsImmediateAndComponentDestroyIsDeferred) {
  auto* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>("p");
  o->AddComponent<Other>();
  scene.Destroy(p);
  // A component marked for destruction can still be looked up until the frame ends.
  EXPECT_EQ(o->GetComponent<Probe>(), p);
  Step();
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_NE(o->GetComponent<Other>(), nullptr);
  scene.DestroyNow(o);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Adder : Component {
    // Without this flag a further probe would be added every frame.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      sceneObject().AddComponent<Probe>("late");
    }
  };
  scene.CreateObject("o")->AddComponent<Adder>();
  Step();
  // The create and enable hooks run inside AddComponent, in the middle of the update walk; start
  // and update wait for the next frame.
  EXPECT_EQ(calls, (Calls{"late:create", "late:enable"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (Calls{"late:start", "late:update", "late:after"}));
}

TEST_F(SceneTest, LookupsInParentsChildrenAndScene) {
  auto* root = scene.CreateObject("root");
  auto* mid = scene.CreateObject("mid", root);
  auto* leaf = scene.CreateObject("leaf", mid);
  auto* rootProbe = root->AddComponent<Probe>("root");
  auto* leafProbe = leaf->AddComponent<Probe>("leaf");
  // The search begins at the object itself: leaf finds its own probe, while mid has none and goes
  // up to root.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), leafProbe);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), rootProbe);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
  mid->SetActive(false);
  // With mid off, leaf is inactive too and its probe is left out. The one that remains is root's
  // own, as the search includes the object it starts from.
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindFirstOfType<Probe>(), rootProbe);
  EXPECT_EQ(scene.FindAllOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindFirstOfType<Other>(), nullptr);
}

TEST_F(SceneTest, SpawnRunsOnCreateAfterTheFactorySetFields) {
  struct Configured : Component {
    int speed = 0;
    // Starts at -1 so that a hook that never ran (-1) differs from one that ran before the factory
    // set the speed (0).
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = speed; }
  };
  Template<Configured> tmpl{"configured", [](Scene& s, SceneObject* parent) {
                              auto* o = s.CreateObject("configured", parent);
                              auto* c = o->AddComponent<Configured>();
                              // Set after AddComponent returns, yet OnCreate must see it: Spawn
                              // holds the hooks back until the factory is done.
                              c->speed = 12;
                              return c;
                            }};
  auto* parent = scene.CreateObject("parent");
  auto* made = Spawn(tmpl, parent, vec3(1, 2, 3), Identity());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenAtCreate, 12);
  EXPECT_EQ(made->sceneObject().Parent(), parent);
  EXPECT_EQ(made->transform().Position(), vec3(1, 2, 3));

  // With no factory to call, Spawn returns null and logs an error.
  Template<Configured> empty{"empty", {}};
  EXPECT_EQ(Spawn(empty), nullptr);
  EXPECT_TRUE(log.Contains("empty", LogLevel::Error));
}

TEST_F(SceneTest, HandlersThatReparentDuringActivationDoNotBreakTheWalk) {
  struct Mover : Component {
    SceneObject* target = nullptr;
    // Takes a sibling out of the hierarchy while root's deactivation is still walking it.
    void OnDisabled() override {
      if (target) target->transform().SetParent(nullptr);
    }
  };
  auto* root = scene.CreateObject("root");
  auto* a = scene.CreateObject("a", root);
  auto* b = scene.CreateObject("b", root);
  a->AddComponent<Mover>()->target = b;
  b->AddComponent<Probe>("b");
  calls.clear();
  root->SetActive(false);
  // b was already collected as "changed": it hears disable, then moves out and is active again.
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_EQ(b->transform().Parent(), nullptr);
  scene.DestroyAll();
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

namespace {
// Runs a callback from one of its hooks, once.
struct Hook : Component {
  std::function<void(Hook&)> onCreate, onDisabled, onDestroyed, onUpdate;
  // Empties the slot before calling, so a hook reached again from inside the callback finds
  // nothing to run. The callable lives in a local meanwhile and does not depend on the component's
  // copy.
  static void Run(std::function<void(Hook&)>& f, Hook& self) {
    if (auto once = std::exchange(f, nullptr)) once(self);
  }
  void OnCreate() override { Run(onCreate, *this); }
  void OnDisabled() override { Run(onDisabled, *this); }
  void OnDestroyed() override { Run(onDestroyed, *this); }
  void Update() override { Run(onUpdate, *this); }
};
}  // namespace

TEST_F(SceneTest, DestroyNowOfTheParentFromAChildsHandlerWaitsForTheRunningDestruction) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  parent->AddComponent<Probe>("parent");
  child->AddComponent<Hook>()->onDestroyed = [&](Hook& h) { h.scene().DestroyNow(parent); };
  // Added after the hook and therefore destroyed before it, so the child's two calls are recorded
  // before the nested request for the parent arrives.
  child->AddComponent<Probe>("child");
  calls.clear();
  scene.DestroyNow(parent);
  // One pair of calls per probe: the nested DestroyNow(parent) neither restarts the destruction
  // nor repeats it.
  EXPECT_EQ(calls, (Calls{"child:disable", "child:destroyed", "parent:disable", "parent:destroyed"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST_F(SceneTest, DestroyNowOfItsOwnObjectFromOnDestroyedOfAComponentDestroyedAlone) {
  auto* o = scene.CreateObject("o");
  auto* h = o->AddComponent<Hook>();
  o->AddComponent<Probe>("other");
  // Asks for the owner while only this component is being removed, so the object's destruction
  // begins from within the component's.
  h->onDestroyed = [](Hook& self) { self.scene().DestroyNow(&self.sceneObject()); };
  calls.clear();
  scene.Destroy(h);
  Step();
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(scene.ComponentCount(), 0u);
  // The list also holds the other probe's frame calls, so just its destruction is counted; two
  // would mean it was torn down twice.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "other:destroyed"), 1);
}

TEST_F(SceneTest, HandlersThatGrowADyingObjectLeaveNothingBehind) {
  // A component and a child added from destruction hooks go with the object.
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "Destroy" : "DestroyNow");
    auto* o = scene.CreateObject("o");
    // Children go first, so the eight probes land on a parent whose own components are still to be
    // removed.
    scene.CreateObject("kid", o)->AddComponent<Hook>()->onDestroyed = [](Hook& self) {
      for (int i = 0; i < 8; ++i) self.sceneObject().Parent()->AddComponent<Probe>("late");
    };
    auto* h = o->AddComponent<Hook>();
    // Runs when the existing children are already gone, so the new child has to be picked up by a
    // further pass.
    h->onDisabled = [](Hook& self) { self.scene().CreateObject("orphan", &self.sceneObject())->AddComponent<Probe>("orphan"); };
    h->onDestroyed = [](Hook& self) { self.sceneObject().AddComponent<Probe>("later"); };
    if (deferred) {
      scene.Destroy(o);
      Step();
    } else {
      scene.DestroyNow(o);
    }
    // Anything added by the three hooks and missed by the teardown would show up in these counts.
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(scene.ComponentCount(), 0u);
  }
}

TEST_F(SceneTest, DestroyFromCreationAndActivationHooksIsDeferred) {
  // OnCreate / OnDisabled run inside AddComponent and SetActive: the object must outlive the call.
  auto* o = scene.CreateObject("o");
  {
    // Delays the hooks to the end of the block. Otherwise OnCreate would run inside AddComponent,
    // before onCreate had been assigned.
    Scene::BuildScope build(scene);
    o->AddComponent<Hook>()->onCreate = [](Hook& self) { self.scene().DestroyNow(&self.sceneObject()); };
    o->AddComponent<Probe>("first");
  }
  EXPECT_TRUE(o->IsBeingDestroyed());
  // An object marked for destruction still accepts components until it is removed, and returns
  // them in lookups.
  auto* second = o->AddComponent<Probe>("second");
  EXPECT_EQ(o->GetComponents<Probe>().back(), second);

  auto* p = scene.CreateObject("p");
  p->AddComponent<Hook>()->onDisabled = [](Hook& self) { self.scene().DestroyNow(&self.sceneObject()); };
  p->AddComponent<Probe>("p");
  calls.clear();
  p->SetActive(false);
  // The hook asks for destruction before the probe hears disable. The walk still reaches the
  // probe, and p:destroyed is absent until the next Step().
  EXPECT_EQ(calls, (Calls{"p:disable"}));
  Step();
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyAllDuringUpdateWaitsForTheEndOfTheFrame) {
  auto* a = scene.CreateObject("a");
  // This hook updates first, so the request comes before b has had its turn.
  a->AddComponent<Hook>()->onUpdate = [](Hook& self) { self.scene().DestroyAll(); };
  a->AddComponent<Probe>("a");
  scene.CreateObject("b")->AddComponent<Probe>("b");
  Step();
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b:update"), 1);
}

TEST_F(SceneTest, ChildMovedOutOfADestroyedParentStillGoesAtTheEndOfTheFrame) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  auto* keeper = scene.CreateObject("keeper");
  Ref<SceneObject> childRef(child);
  scene.Destroy(parent);
  ASSERT_TRUE(child->IsBeingDestroyed());
  // The mark belongs to the child, not to its place under the parent, so moving it does not save
  // it.
  child->transform().SetParent(&keeper->transform());
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.ObjectCount(), 1u);
  EXPECT_EQ(keeper->transform().ChildCount(), 0u);
}

TEST_F(SceneTest, ComponentThenObjectDestroyedInOneFrameEachHearOnce) {
  auto* o = scene.CreateObject("o");
  auto* a = o->AddComponent<Probe>("a");
  o->AddComponent<Probe>("b");
  Step();
  calls.clear();
  scene.Destroy(a);
  scene.Destroy(o);
  scene.Destroy(a);
  scene.RunPhase(FramePhase::Destroy);
  // Going last-added-first would put b ahead of a. Here a's own request came first, so it is
  // handled first, and the object then takes only b. The repeated request for a adds nothing.
  EXPECT_EQ(calls, (Calls{"a:disable", "a:destroyed", "b:disable", "b:destroyed"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

namespace {
// Start only: no Update or AfterUpdate of its own.
struct StartOnly : Component {
  int starts = 0;
  void Start() override { ++starts; }
};
}  // namespace

// Components without an Update or AfterUpdate of their own are passed by after the first frame;
// through the compaction that follows many removals, every other component keeps its hooks and
// its place in creation order, and one that lacks them still gets its Start.
TEST_F(SceneTest, ComponentsWithoutFrameHooksArePassedByAndTheRestKeepTheirsThroughCompaction) {
  std::vector<SceneObject*> quiet;
  for (int i = 0; i < 100; ++i) quiet.push_back(scene.CreateObject("quiet"));
  for (SceneObject* o : quiet) o->AddComponent<StartOnly>();
  scene.CreateObject("b")->AddComponent<Probe>("b");
  Step(2);
  for (SceneObject* o : quiet) EXPECT_EQ(o->GetComponent<StartOnly>()->starts, 1);
  // Starts at 1 to keep quiet[0], so 99 of the 100 objects go.
  for (std::size_t i = 1; i < quiet.size(); ++i) scene.Destroy(quiet[i]);
  Step();  // the removals compact the scene's list at the end of this frame
  auto* late = scene.CreateObject("late")->AddComponent<StartOnly>();
  scene.CreateObject("c")->AddComponent<Probe>("c");
  calls.clear();
  Step(2);
  // Start comes right before a component's own first update, not in a pass ahead of all updates,
  // which is why c:start follows b:update. The second frame has no start.
  EXPECT_EQ(calls, (Calls{"b:update", "c:start", "c:update", "b:after", "c:after", "b:update", "c:update", "b:after",
                          "c:after"}));
  EXPECT_EQ(late->starts, 1);
  EXPECT_EQ(quiet[0]->GetComponent<StartOnly>()->starts, 1);
}
