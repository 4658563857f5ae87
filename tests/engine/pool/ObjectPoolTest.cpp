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

}  // namespace
