#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "tests/support/SceneFixture.h"

using engine::ObjectPool;

namespace {

struct Item {
  int uses = 0;
};

// A pool over heap items that records every callback.
class PoolTest : public ::testing::Test {
 protected:
  ObjectPool<Item>::Settings Settings(std::size_t maxSize = 100) {
    ObjectPool<Item>::Settings s;
    s.create = [this] {
      ++created;
      return new Item();
    };
    s.onGet = [this](Item* i) {
      ++gets;
      ++i->uses;
    };
    s.onRelease = [this](Item*) { ++releases; };
    s.onDestroy = [this](Item* i) {
      ++destroyed;
      delete i;
    };
    s.defaultCapacity = 4;
    s.maxSize = maxSize;
    return s;
  }
  int created = 0, gets = 0, releases = 0, destroyed = 0;
  testing_support::LogCapture log;
};

TEST_F(PoolTest, ReusesReleasedItemsAndCounts) {
  ObjectPool<Item> pool(Settings());
  Item* a = pool.Get();
  Item* b = pool.Get();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.CountAll(), 2u);
  EXPECT_EQ(pool.CountActive(), 2u);
  EXPECT_EQ(pool.CountInactive(), 0u);

  EXPECT_TRUE(pool.Release(a));
  EXPECT_EQ(pool.CountActive(), 1u);
  EXPECT_EQ(pool.CountInactive(), 1u);
  EXPECT_EQ(pool.Get(), a);  // the waiting item, not a new one
  EXPECT_EQ(a->uses, 2);
  EXPECT_EQ(created, 2);
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
  pool.Release(a);
  pool.Release(b);
}

TEST_F(PoolTest, DoubleReleaseIsReportedAndIgnored) {
  ObjectPool<Item> pool(Settings());
  Item* a = pool.Get();
  Item* b = pool.Get();
  ASSERT_TRUE(pool.Release(a));
  EXPECT_FALSE(pool.Release(a));
  EXPECT_TRUE(log.Contains("released twice", engine::LogLevel::Error));
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(pool.CountInactive(), 1u);
  EXPECT_EQ(pool.CountActive(), 1u);
  // The item is handed out once, not twice.
  Item* x = pool.Get();
  Item* y = pool.Get();
  EXPECT_NE(x, y);
  EXPECT_FALSE(pool.Release(nullptr));
  pool.Release(x);
  pool.Release(y);
  pool.Release(b);
}

TEST_F(PoolTest, ReleasingMoreThanWasHandedOutIsRefused) {
  ObjectPool<Item> pool(Settings());
  Item stranger;
  EXPECT_FALSE(pool.Release(&stranger));
  EXPECT_TRUE(log.Contains("did not hand out", engine::LogLevel::Error));
  EXPECT_EQ(pool.CountAll(), 0u);
  EXPECT_EQ(pool.CountActive(), 0u);
}

TEST_F(PoolTest, ReleasePastMaxSizeDestroysTheItem) {
  {
    ObjectPool<Item> pool(Settings(2));
    std::vector<Item*> items{pool.Get(), pool.Get(), pool.Get()};
    for (Item* i : items) pool.Release(i);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2u);
    EXPECT_EQ(pool.CountAll(), 2u);
    EXPECT_EQ(pool.CountActive(), 0u);
  }
  EXPECT_EQ(destroyed, 3);  // the pool's destruction clears what waits
  EXPECT_EQ(created, 3);
}

TEST_F(PoolTest, ClearDestroysWaitingItemsOnly) {
  ObjectPool<Item> pool(Settings());
  Item* out = pool.Get();
  pool.Release(pool.Get());
  pool.Release(pool.Get());  // the same item again
  pool.Release(pool.Get());
  EXPECT_EQ(pool.CountInactive(), 1u);
  pool.Clear();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(pool.CountInactive(), 0u);
  EXPECT_EQ(pool.CountActive(), 1u);
  EXPECT_EQ(pool.CountAll(), 1u);
  EXPECT_TRUE(pool.Release(out));  // still accepted after a Clear
  EXPECT_EQ(pool.CountInactive(), 1u);
}

TEST_F(PoolTest, MissingCreateIsReported) {
  ObjectPool<Item> pool(ObjectPool<Item>::Settings{});
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_TRUE(log.Contains("without a create callback", engine::LogLevel::Error));
}

TEST_F(PoolTest, AForeignItemIsRefusedWhileOwnItemsAreOut) {
  ObjectPool<Item> pool(Settings());
  Item* a = pool.Get();
  Item* b = pool.Get();
  Item stranger;
  EXPECT_FALSE(pool.Release(&stranger));
  EXPECT_TRUE(log.Contains("did not hand out", engine::LogLevel::Error));
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(pool.CountInactive(), 0u);
  // Both own items still go back, and the stranger is never handed out.
  EXPECT_TRUE(pool.Release(a));
  EXPECT_TRUE(pool.Release(b));
  EXPECT_NE(pool.Get(), &stranger);
  EXPECT_NE(pool.Get(), &stranger);
  EXPECT_EQ(created, 2);
  pool.Release(a);
  pool.Release(b);
}

TEST_F(PoolTest, ManyItemsOutEachReleaseGivesBackThatItem) {
  ObjectPool<Item> pool(Settings(1000));
  std::vector<Item*> out;
  for (int i = 0; i < 300; ++i) out.push_back(pool.Get());
  // Every other one from the front, then the rest from the back: each release moves entries.
  std::vector<Item*> order;
  for (std::size_t i = 0; i < out.size(); i += 2) order.push_back(out[i]);
  for (std::size_t i = out.size() - 1; i < out.size(); i -= 2) order.push_back(out[i]);
  std::size_t active = out.size();
  for (Item* item : order) {
    ASSERT_TRUE(pool.Release(item));
    EXPECT_FALSE(pool.Release(item));  // already waiting
    EXPECT_EQ(pool.CountActive(), --active);
  }
  EXPECT_EQ(pool.CountInactive(), out.size());
  // The waiting items come back, no new ones.
  std::set<Item*> again;
  for (std::size_t i = 0; i < out.size(); ++i) again.insert(pool.Get());
  EXPECT_EQ(again, std::set<Item*>(out.begin(), out.end()));
  EXPECT_EQ(created, 300);
  for (Item* item : out) EXPECT_TRUE(pool.Release(item));
}

// An item destroyed while out whose memory a new item reuses: the new item is out once.
TEST_F(PoolTest, ANewItemAtADestroyedItemsAddressIsOutOnce) {
  Item storage;
  bool gone = false;
  ObjectPool<Item>::Settings s;
  s.create = [&] {
    gone = false;
    return &storage;
  };
  s.isDestroyed = [&](Item*) { return gone; };
  ObjectPool<Item> pool(s);
  ASSERT_EQ(pool.Get(), &storage);
  gone = true;  // destroyed by someone else while out
  EXPECT_EQ(pool.CountActive(), 0u);
  ASSERT_EQ(pool.Get(), &storage);  // made anew at the same address
  EXPECT_EQ(pool.CountActive(), 1u);
  EXPECT_TRUE(pool.Release(&storage));
  EXPECT_EQ(pool.CountActive(), 0u);
  EXPECT_EQ(pool.CountInactive(), 1u);
  pool.Clear();
}

// Pooled scene objects that the scene destroys (a level unloaded) leave the pool: never handed out
// again, never given back, never destroyed a second time.
class ScenePoolTest : public testing_support::SceneFixture {
 protected:
  ObjectPool<engine::SceneObject>::Settings Settings() {
    ObjectPool<engine::SceneObject>::Settings s;
    s.create = [this] { return scene.CreateObject("pooled", parent); };
    s.onRelease = [](engine::SceneObject* o) { o->SetActive(false); };
    s.onDestroy = [this](engine::SceneObject* o) {
      ++destroyed;
      scene.Destroy(o);
    };
    s.isDestroyed = [](engine::SceneObject* o) { return o->IsBeingDestroyed(); };
    return s;
  }
  engine::SceneObject* parent = nullptr;
  int destroyed = 0;
};

TEST_F(ScenePoolTest, ObjectsTheSceneDestroyedAreDropped) {
  parent = scene.CreateObject("level");
  ObjectPool<engine::SceneObject> pool(Settings());
  engine::SceneObject* waiting = pool.Get();
  engine::SceneObject* marked = pool.Get();
  engine::SceneObject* deleted = pool.Get();
  engine::SceneObject* kept = pool.Get();
  pool.Release(waiting);
  scene.Destroy(marked);  // marked only, deleted at the end of the frame
  EXPECT_EQ(pool.CountActive(), 2u);  // `kept` and `deleted`
  EXPECT_FALSE(pool.Release(marked));
  scene.DestroyNow(deleted);
  EXPECT_FALSE(pool.Release(deleted));
  EXPECT_EQ(pool.CountAll(), 2u);
  EXPECT_EQ(pool.Get(), waiting);
  pool.Release(waiting);
  pool.Release(kept);
  EXPECT_EQ(pool.CountInactive(), 2u);

  // The level goes with both waiting objects in it: nothing is handed out or destroyed twice.
  scene.Destroy(parent);
  Step();
  EXPECT_EQ(pool.CountAll(), 0u);
  parent = nullptr;
  engine::SceneObject* fresh = pool.Get();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(pool.CountAll(), 1u);
  pool.Clear();
  EXPECT_EQ(destroyed, 0);  // the fresh one is out, not waiting
  pool.Release(fresh);
  pool.Clear();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
