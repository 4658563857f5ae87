#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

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

struct Other : Component {};

class SceneTest : public testing_support::SceneFixture {
 protected:
  SceneTest() { g_calls = &calls; }
  ~SceneTest() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, LifeCycleOrderWithinOneFrame) {
  auto* o = scene.CreateObject("o");
  o->AddComponent<Probe>("a");
  Step();
  EXPECT_EQ(calls, (Calls{"a:create", "a:enable", "a:start", "a:update", "a:after"}));
  calls.clear();
  scene.Destroy(o);
  EXPECT_TRUE(calls.empty());  // deferred
  Step();
  EXPECT_EQ(calls, (Calls{"a:update", "a:after", "a:disable", "a:destroyed"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, UpdatesRunInCreationOrderAndSkipInactive) {
  auto* x = scene.CreateObject("x");
  auto* y = scene.CreateObject("y", x);
  y->AddComponent<Probe>("y");
  x->AddComponent<Probe>("x");
  Step();
  calls.clear();
  x->SetActive(false);
  EXPECT_EQ(calls, (Calls{"x:disable", "y:disable"}));
  EXPECT_FALSE(y->ActiveInHierarchy());
  EXPECT_TRUE(y->ActiveSelf());
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty());
  x->SetActive(true);
  calls.clear();
  Step();
  EXPECT_EQ(calls, (Calls{"y:update", "x:update", "y:after", "x:after"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoStartUntilEnabled) {
  auto* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>("p");
  p->SetEnabled(false);
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty());
  p->SetEnabled(true);
  Step();
  EXPECT_EQ(calls, (Calls{"p:enable", "p:start", "p:update", "p:after"}));
}

TEST_F(SceneTest, DestroyRemovesChildrenFirstAndRefsReadNull) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  parent->AddComponent<Probe>("parent");
  auto* cp = child->AddComponent<Probe>("child");
  Ref<Probe> ref(cp);
  Ref<SceneObject> objRef(child);
  calls.clear();
  scene.Destroy(parent);
  EXPECT_TRUE(child->IsBeingDestroyed());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  scene.RunPhase(FramePhase::Destroy);
  EXPECT_EQ(calls, (Calls{"child:disable", "child:destroyed", "parent:disable", "parent:destroyed"}));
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
      victim = nullptr;
    }
  };
  auto* killerObj = scene.CreateObject("killer");
  auto* victim = scene.CreateObject("victim");
  victim->AddComponent<Probe>("v");
  auto* k = killerObj->AddComponent<Killer>();
  k->victim = victim;
  k->now = true;
  calls.clear();
  Step();
  // The victim still updated this frame, then went at the end of it.
  EXPECT_EQ(calls, (Calls{"v:start", "v:update", "v:after", "v:disable", "v:destroyed"}));
  EXPECT_TRUE(log.Contains("deferred", LogLevel::Warning));
  EXPECT_EQ(scene.FindObject("victim"), nullptr);
}

TEST_F(SceneTest, DestroyNowOutsideWalkIsImmediateAndComponentDestroyIsDeferred) {
  auto* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>("p");
  o->AddComponent<Other>();
  scene.Destroy(p);
  EXPECT_EQ(o->GetComponent<Probe>(), p);
  Step();
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_NE(o->GetComponent<Other>(), nullptr);
  scene.DestroyNow(o);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Adder : Component {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      sceneObject().AddComponent<Probe>("late");
    }
  };
  scene.CreateObject("o")->AddComponent<Adder>();
  Step();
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
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), leafProbe);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), rootProbe);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindFirstOfType<Probe>(), rootProbe);
  EXPECT_EQ(scene.FindAllOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindFirstOfType<Other>(), nullptr);
}

TEST_F(SceneTest, SpawnRunsOnCreateAfterTheFactorySetFields) {
  struct Configured : Component {
    int speed = 0;
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = speed; }
  };
  Template<Configured> tmpl{"configured", [](Scene& s, SceneObject* parent) {
                              auto* o = s.CreateObject("configured", parent);
                              auto* c = o->AddComponent<Configured>();
                              c->speed = 12;
                              return c;
                            }};
  auto* parent = scene.CreateObject("parent");
  auto* made = Spawn(tmpl, parent, vec3(1, 2, 3), Identity());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenAtCreate, 12);
  EXPECT_EQ(made->sceneObject().Parent(), parent);
  EXPECT_EQ(made->transform().Position(), vec3(1, 2, 3));

  Template<Configured> empty{"empty", {}};
  EXPECT_EQ(Spawn(empty), nullptr);
  EXPECT_TRUE(log.Contains("empty", LogLevel::Error));
}

TEST_F(SceneTest, HandlersThatReparentDuringActivationDoNotBreakTheWalk) {
  struct Mover : Component {
    SceneObject* target = nullptr;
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
