// Removal at scale: many objects, children and components going while others stay keep every
// order the scene promises (updates in creation order, children in sibling order).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

std::vector<int>* g_updates = nullptr;

struct Numbered final : Component {
  int n;
  explicit Numbered(int number) : n(number) {}
  void Update() override { g_updates->push_back(n); }
};

// Turns another object off (or on) from its own hooks.
struct Toggler final : Component {
  Ref<SceneObject> other;  // may go first when the scene is torn down
  std::vector<std::string>* calls = nullptr;
  std::string id;
  void OnEnabled() override {
    calls->push_back(id + ":on");
    if (SceneObject* o = other.Get()) o->SetActive(true);
  }
  void OnDisabled() override {
    calls->push_back(id + ":off");
    if (SceneObject* o = other.Get()) o->SetActive(false);
  }
};

class SceneRemovalTest : public testing_support::SceneFixture {
 protected:
  SceneRemovalTest() { g_updates = &updates; }
  ~SceneRemovalTest() override { g_updates = nullptr; }
  std::vector<int> updates;

  std::vector<std::string> Names(const Transform& parent) {
    std::vector<std::string> out;
    for (Transform* c : parent.Children()) out.push_back(c->sceneObject().Name());
    return out;
  }
};

}  // namespace

TEST_F(SceneRemovalTest, UpdatesKeepCreationOrderThroughHeavyChurn) {
  std::vector<SceneObject*> objects;
  std::vector<int> alive;
  int next = 0;
  auto spawn = [&] {
    SceneObject* o = scene.CreateObject("o");
    o->AddComponent<Numbered>(next);
    objects.push_back(o);
    alive.push_back(next++);
  };
  for (int i = 0; i < 400; ++i) spawn();
  // Rounds of scattered removals (some deferred, some immediate) and new objects, enough holes
  // for the component list to be tidied more than once.
  for (int round = 0; round < 4; ++round) {
    std::vector<SceneObject*> keptObjects;
    std::vector<int> keptNumbers;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const bool goes = (i + static_cast<std::size_t>(round)) % 3 != 0;
      if (!goes) {
        keptObjects.push_back(objects[i]);
        keptNumbers.push_back(alive[i]);
      } else if (i % 2 == 0) {
        scene.Destroy(objects[i]);
      } else {
        scene.DestroyNow(objects[i]);
      }
    }
    objects = keptObjects;
    alive = keptNumbers;
    scene.RunPhase(FramePhase::Destroy);  // the deferred ones go before the frame is looked at
    for (int i = 0; i < 150; ++i) spawn();
    updates.clear();
    Step();
    EXPECT_EQ(updates, alive) << "round " << round;
  }
  EXPECT_EQ(scene.ObjectCount(), objects.size());
  EXPECT_EQ(scene.ComponentCount(), objects.size());
}

TEST_F(SceneRemovalTest, ChildrenKeepSiblingOrderAsTheyComeAndGo) {
  SceneObject* parent = scene.CreateObject("parent");
  std::vector<SceneObject*> kids;
  for (char c = 'a'; c <= 'f'; ++c) kids.push_back(scene.CreateObject(std::string(1, c), parent));
  Transform& p = parent->transform();
  EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

  scene.DestroyNow(kids[0]);  // first
  scene.DestroyNow(kids[3]);  // middle
  scene.DestroyNow(kids[5]);  // last
  EXPECT_EQ(Names(p), (std::vector<std::string>{"b", "c", "e"}));
  EXPECT_EQ(p.ChildCount(), 3u);
  EXPECT_EQ(p.GetChild(2)->sceneObject().Name(), "e");
  EXPECT_EQ(p.GetChild(3), nullptr);

  SceneObject* g = scene.CreateObject("g", parent);
  g->transform().SetSiblingIndex(1);
  kids[4]->transform().SetSiblingIndex(0);
  EXPECT_EQ(Names(p), (std::vector<std::string>{"e", "b", "g", "c"}));
  EXPECT_EQ(g->transform().SiblingIndex(), 2);
  EXPECT_EQ(p.Find("c"), &kids[2]->transform());

  // A visitor may move the child it is given: every child is visited once, in order.
  SceneObject* other = scene.CreateObject("other");
  std::vector<std::string> visited;
  p.ForEachChild([&](Transform* c) {
    visited.push_back(c->sceneObject().Name());
    c->SetParent(&other->transform());
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"e", "b", "g", "c"}));
  EXPECT_EQ(p.ChildCount(), 0u);
  EXPECT_TRUE(Names(p).empty());
  EXPECT_EQ(Names(other->transform()), visited);
}

TEST_F(SceneRemovalTest, ActivationHooksThatToggleOtherObjectsReachEveryComponent) {
  std::vector<std::string> calls;
  std::optional<Scene::BuildScope> build(scene);  // hooks wait until the fields are set
  SceneObject* a = scene.CreateObject("a");
  SceneObject* aChild = scene.CreateObject("a-child", a);
  SceneObject* b = scene.CreateObject("b");
  auto add = [&](SceneObject* o, const char* id, SceneObject* other) {
    auto* t = o->AddComponent<Toggler>();
    t->calls = &calls;
    t->id = id;
    t->other = other;
  };
  add(a, "a1", b);  // switching a switches b from inside a's walk
  add(a, "a2", nullptr);
  add(aChild, "a3", nullptr);
  add(b, "b1", nullptr);
  build.reset();
  calls.clear();
  a->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1:off", "b1:off", "a2:off", "a3:off"}));
  EXPECT_FALSE(b->ActiveSelf());
  calls.clear();
  a->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1:on", "b1:on", "a2:on", "a3:on"}));
  scene.DestroyAll();  // while `calls` is still there for the hooks
}
