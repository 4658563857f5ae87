/*
 * Checks how collected progress becomes a level and a fraction toward the next one, when a change
 * of level is reported, and what carries over into a new tracker. Make builds the tracker and
 * subscribes to its event, so a test feeds progress in and reads the recorded reports back.
 * Temporary progress is dropped by LevelPrepared, while persistent progress goes to the player
 * prefs and is read again by the next tracker.
 */
#include "game/elements/EvolveProgressTracker.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/core/config/PlayerPrefKeys.h"
#include "tests/game/GameFixture.h"

namespace {

using Report = std::tuple<bool, int, float>;

class EvolveProgressTrackerTest : public game_testing::GameFixture {
 protected:
  // A tracker whose reports are recorded.
  game::EvolveProgressTracker& Make(std::vector<int> targets, int maxLevel) {
    tracker.emplace(std::move(targets), maxLevel);
    sub = tracker->OnProgressChanged.Subscribe([this](bool e, int l, float f) { reports.emplace_back(e, l, f); });
    return *tracker;
  }
  std::optional<game::EvolveProgressTracker> tracker;
  // Declared after the tracker and so destroyed before it, while the event still exists.
  engine::Subscription sub;
  // Make does not empty this, so reports pile up across trackers until a test clears them.
  std::vector<Report> reports;
};

TEST_F(EvolveProgressTrackerTest, LevelAndFractionFollowTheSummedTargetsAndContinuePastTheTable) {
  struct Case {
    std::vector<int> targets;
    int maxLevel;
    float progress;
    int level;
    float fraction;
  };
  // A level is reached at each running sum of the targets, here 10, 30 and 60. At 15 the tracker
  // is 5 into a step of 20, so level 1 and 0.25.
  const Case cases[] = {
      {{10, 20, 30}, 3, 0.f, 0, 0.f},    {{10, 20, 30}, 3, 5.f, 0, 0.5f},  {{10, 20, 30}, 3, 10.f, 1, 0.f},
      {{10, 20, 30}, 3, 15.f, 1, 0.25f}, {{10, 20, 30}, 3, 59.9f, 2, 29.9f / 30.f},
      {{10, 20, 30}, 3, 60.f, 3, 1.f},   {{10, 20, 30}, 3, 65.f, 3, 1.f},  // beyond the last threshold
      {{10, 20}, 4, 70.f, 3, 0.25f},  // steps 30 and 40 continue the table: thresholds 10, 30, 60, 100
      {{10, 20, 30}, 0, 5.f, 0, 1.f},   // a gun with one look has nothing to evolve to
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " of max " << c.maxLevel);
    auto& t = Make(c.targets, c.maxLevel);
    t.AddToTemporary(c.progress);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(std::get<1>(reports.back()), c.level);
    EXPECT_NEAR(std::get<2>(reports.back()), c.fraction, 1e-5f);
    EXPECT_EQ(t.RequestEvolveLevel(), c.level);
    reports.clear();
  }
  EXPECT_EQ(Make({10, 20}, 4).GetCumulativeProgressEvolveValueUntilMaxLevel(), 100);
  EXPECT_EQ(Make({10, 20, 30}, 3).MaxLinearEvolveLevelIndex(), 3);
}

TEST_F(EvolveProgressTrackerTest, ReportsEvolvedOnlyWhenALevelIsCrossedAndDroppingCratesProgressLowersIt) {
  auto& t = Make({10, 20, 30}, 3);
  EXPECT_TRUE(t.IsInitialized());
  EXPECT_EQ(t.RequestEvolveLevel(), 0);
  EXPECT_TRUE(reports.empty());  // asking computes and raises nothing

  t.AddToPersistent(4.f);  // not yet at the first threshold
  t.AddToTemporary(7.f);   // 11: level 1
  t.AddToTemporary(2.f);   // 13: still level 1
  t.AddToPersistent(20.f);  // 33: level 2
  // Fractions count from the last threshold reached: 11 is 1 into the 20 between 10 and 30, and 33
  // is 3 into the next 30.
  EXPECT_EQ(reports, (std::vector<Report>{{false, 0, 0.4f}, {true, 1, 0.05f}, {false, 1, 0.15f}, {true, 2, 0.1f}}));
  reports.clear();

  // The next level starts without the crates' 9: back to 24, level 1, reported as a change.
  t.LevelPrepared();
  EXPECT_EQ(t.TemporaryProgress(), 0.f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::get<0>(reports[0]), true);
  EXPECT_EQ(std::get<1>(reports[0]), 1);
  EXPECT_NEAR(std::get<2>(reports[0]), 0.7f, 1e-5f);
  EXPECT_EQ(t.RequestEvolveLevel(), 1);
  // A report is raised even without a change, with its flag false because the level stays 1.
  t.LevelPrepared();  // nothing dropped this time
  EXPECT_EQ(std::get<0>(reports.back()), false);
}

TEST_F(EvolveProgressTrackerTest, OnlyPurchasedProgressIsStoredAndANewRunStartsFromIt) {
  {
    auto& t = Make({10, 20, 30}, 3);
    EXPECT_EQ(t.PersistentProgress(), 0.f);  // nothing stored yet
    t.AddToPersistent(12.5f);
    t.AddToTemporary(30.f);
  }
  // The first tracker still exists here, so the value was stored when it was added, not on
  // destruction. A result of -1 would mean the key is missing.
  EXPECT_FLOAT_EQ(prefs().GetFloat(game::PlayerPrefKeys::PersistentEarnedEvolveProgress, -1.f), 12.5f);
  auto& again = Make({10, 20, 30}, 3);
  EXPECT_FLOAT_EQ(again.PersistentProgress(), 12.5f);
  EXPECT_EQ(again.TemporaryProgress(), 0.f);
  EXPECT_EQ(again.RequestEvolveLevel(), 1);
  EXPECT_EQ(again.CurrentEvolveLevel(), 1);
}

}  // namespace
