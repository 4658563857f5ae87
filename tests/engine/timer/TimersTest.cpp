/*
 * Checks the Timers system of a scene: one-shot and looped timers, their game and real clocks,
 * pausing, cancelling and ownership. Tests start timers on the shared system, move time on with
 * Step and then look at counters written by the callbacks. Several tests start or cancel timers
 * from inside a callback, or from the destructor of something a callback captured, so the lists
 * change while the system is working through them.
 */
#include "engine/timer/Timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Has no behaviour of its own, because the timers need a component only to tie their lifetime to.
struct Owner : Component {};

class TimersTest : public testing_support::SceneFixture {
 protected:
  // The base fixture is built before these members, so the scene already exists here.
  Timers& timers = Timers::Of(scene);
  Owner* owner = scene.CreateObject("owner")->AddComponent<Owner>();
  // A quarter is exact in binary floating point, so four steps add up to exactly one second and
  // the tests can name the frame in which a timer ends.
  static constexpr float kStep = 0.25f;
};

TEST_F(TimersTest, OfAddsTheSystemOnce) {
  EXPECT_EQ(&Timers::Of(scene), &timers);
  EXPECT_EQ(&Timers::Current(), &timers);
}

TEST_F(TimersTest, OneShotFiresOnceAtItsDuration) {
  int fired = 0;
  std::vector<float> elapsed;
  TimerSettings s;
  s.duration = 1.f;
  s.onUpdate = [&](float e) { elapsed.push_back(e); };
  s.onComplete = [&] { ++fired; };
  TimerHandle h = timers.Start(owner, s);
  Step(3, kStep);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timers.IsRunning(h));
  // Three steps of 0.25 s have passed, which leaves 0.25 s of the full second.
  EXPECT_FLOAT_EQ(timers.Remaining(h), 0.25f);
  Step(1, kStep);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timers.IsRunning(h));
  // A finished timer's handle no longer names anything, so there is nothing to cancel.
  EXPECT_FALSE(timers.Cancel(h));
  Step(4, kStep);
  EXPECT_EQ(fired, 1);
  // The update also runs in the final frame, with the full duration, and not again after that.
  EXPECT_EQ(elapsed, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimersTest, FixedStepsOfASixtiethReachOneSecondOnTheSixtiethFrame) {
  int fired = 0;
  timers.After(owner, 1.f, [&] { ++fired; });
  // One sixtieth has no exact float value, so a plain sum may land slightly beside 1. The timer
  // must still end on frame 60, neither earlier nor later.
  Step(59);
  EXPECT_EQ(fired, 0);
  Step(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, TimeScaleZeroFreezesGameTimersButNotRealOnes) {
  int game = 0, real = 0;
  timers.After(owner, 0.5f, [&] { ++game; }, TimerClock::Game);
  timers.After(owner, 0.5f, [&] { ++real; }, TimerClock::Real);
  Time::SetTimeScale(0.f);
  // One real second passes, twice what the real timer needs, while the game clock gains nothing.
  Step(4, kStep);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.f);
  Step(2, kStep);
  EXPECT_EQ(game, 1);
}

TEST_F(TimersTest, LoopedTimerTicksEveryLoopEvenSeveralInOneFrame) {
  int ticks = 0;
  TimerHandle h = timers.Every(owner, 0.5f, [&] { ++ticks; });
  Step(4, kStep);  // 1 s
  EXPECT_EQ(ticks, 2);
  // The four earlier steps ended exactly on a loop boundary, so this second holds two whole loops
  // of 0.5 s.
  Step(1, 1.f);  // one long frame: two loops end
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(timers.Cancel(h));
  Step(4, kStep);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimersTest, DestroyedOwnerDropsItsTimersSilently) {
  int fired = 0;
  timers.After(owner, 0.5f, [&] { ++fired; });
  timers.Every(owner, 0.25f, [&] { ++fired; });
  timers.After(nullptr, 0.5f, [&] { fired += 100; });  // owned by nobody: unaffected
  scene.Destroy(&owner->sceneObject());
  Step(4, kStep);
  // The unowned timer adds 100 and the owned ones 1 each, so a single stray call from the
  // destroyed owner would show in the sum.
  EXPECT_EQ(fired, 100);
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimersTest, CancelAllOfAnOwner) {
  Owner* other = scene.CreateObject("other")->AddComponent<Owner>();
  int mine = 0, theirs = 0;
  timers.After(owner, 0.25f, [&] { ++mine; });
  timers.After(other, 0.25f, [&] { ++theirs; });
  timers.CancelAll(owner);
  Step(1, kStep);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

TEST_F(TimersTest, CallbacksMayStartAndCancelTimersDuringTheStep) {
  std::vector<std::string> log;
  TimerHandle victim = timers.After(owner, 0.5f, [&] { log.push_back("victim"); });
  TimerHandle self;
  // The handle is captured by reference because it is assigned only once Every has returned. The
  // callback first runs later, inside Step.
  self = timers.Every(owner, 0.25f, [&] {
    log.push_back("tick");
    timers.Cancel(victim);
    timers.Cancel(self);
    // A timer started during the step counts from the next frame: 2 frames for 0.5 s.
    timers.After(owner, 0.5f, [&] { log.push_back("late"); });
    for (int i = 0; i < 50; ++i) timers.After(owner, 10.f, [] {});  // grow the lists mid-step
  });
  Step(1, kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
  Step(1, kStep);
  // In this second frame the victim would have been due, and the late timer has only 0.25 s behind
  // it.
  EXPECT_EQ(log.size(), 1u);
  Step(1, kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "late"}));
}

TEST_F(TimersTest, PauseKeepsTheRemainingTime) {
  int fired = 0;
  TimerHandle h = timers.After(owner, 1.f, [&] { ++fired; });
  Step(2, kStep);
  timers.Pause(h);
  EXPECT_FALSE(timers.IsRunning(h));
  EXPECT_TRUE(timers.IsPaused(h));
  // Two seconds pass while paused, far more than the 0.5 s that were left.
  Step(8, kStep);
  EXPECT_EQ(fired, 0);
  EXPECT_FLOAT_EQ(timers.Remaining(h), 0.5f);
  timers.Resume(h);
  Step(2, kStep);
  EXPECT_EQ(fired, 1);
  // A default handle refers to no timer, and cancelling it just answers false.
  EXPECT_FALSE(timers.Cancel(TimerHandle{}));
}

TEST_F(TimersTest, LoopsOfNoLengthTickOncePerFrameAndNotAtTimeScaleZero) {
  int zero = 0, tiny = 0, oneShot = 0;
  timers.Every(owner, 0.f, [&] { ++zero; });
  timers.Every(owner, 1e-9f, [&] { ++tiny; });  // would be millions of loops in one frame
  Time::SetTimeScale(0.f);
  timers.After(owner, 0.f, [&] { ++oneShot; });
  Step(3, kStep);  // the game clock stands still: nothing of it advances
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(tiny, 0);
  EXPECT_EQ(oneShot, 0);
  Time::SetTimeScale(1.f);
  Step(2, kStep);
  // A loop of no length would never use up the frame's time, so it ticks once in each of the two
  // frames.
  EXPECT_EQ(zero, 2);
  EXPECT_EQ(oneShot, 1);
  EXPECT_GT(tiny, 2);
  // Ticks are bounded to 10000 per frame. Without a bound, 0.25 s would hold about 250 million
  // loops of 1e-9 s.
  EXPECT_LE(tiny, 2 * 10000);
}

TEST_F(TimersTest, CancelledInsideItsOwnCallbackAndDisabledOwnerKeepsItsTimers) {
  int ticks = 0;
  TimerHandle h;
  h = timers.Every(owner, 0.1f, [&] {
    ++ticks;
    EXPECT_TRUE(timers.Cancel(h));
  });
  Step(1, 1.f);  // ten loops end in this frame, but the first one cancels it
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timers.IsRunning(h));
  // A disabled (not destroyed) owner keeps its timers; destroying it drops them.
  int fired = 0;
  timers.After(owner, 0.5f, [&] { ++fired; });
  owner->SetEnabled(false);
  Step(2, kStep);
  // Two steps of 0.25 s complete the timer although its owner is disabled.
  EXPECT_EQ(fired, 1);
  timers.After(owner, 0.25f, [&] { ++fired; });
  // The owner goes before the next step, so the timer due after 0.25 s never gets to add its
  // count.
  scene.DestroyNow(&owner->sceneObject());
  Step(2, kStep);
  EXPECT_EQ(fired, 1);
}

}  // namespace

// Handles among many timers, old and new, including ones started while timers run.
TEST_F(TimersTest, HandlesFindTheirOwnTimerAmongMany) {
  std::vector<TimerHandle> handles;
  std::vector<int> fired;
  for (int i = 0; i < 200; ++i) handles.push_back(timers.After(nullptr, 1.f, [&fired, i] { fired.push_back(i); }));
  TimerHandle startedInStep;
  // Ends in the first step and starts another timer from its callback, so that handle is made
  // while the step is running.
  timers.After(nullptr, 0.f, [&] { startedInStep = timers.After(nullptr, 5.f, [] {}); });
  // Cancels 0, 3, 6 and so on up to 198, which is 67 of the 200 and leaves gaps all through the
  // list.
  for (int i = 0; i < 200; i += 3) EXPECT_TRUE(timers.Cancel(handles[static_cast<std::size_t>(i)]));
  EXPECT_FALSE(timers.Cancel(handles[0]));  // already cancelled
  timers.Pause(handles[1]);
  Step();
  ASSERT_TRUE(startedInStep);
  EXPECT_TRUE(timers.IsRunning(startedInStep));
  EXPECT_TRUE(timers.Cancel(startedInStep));
  EXPECT_TRUE(timers.IsPaused(handles[1]));
  // Timer 2 sits right beside the paused one, so a handle that resolved to its neighbour would be
  // noticed.
  EXPECT_FALSE(timers.IsPaused(handles[2]));
  Step(60);
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i)
    if (i % 3 != 0 && i != 1) expected.push_back(i);
  // All were due at the same moment, so this also checks that they fire in the order they were
  // started. 132 remain: 200 less 67 cancelled and one paused.
  EXPECT_EQ(fired, expected);
}

// A finished timer's callback capture that starts a timer as it dies (a guard object that
// schedules a follow-up): the new timer runs, and nothing breaks while the finished ones go.
TEST_F(TimersTest, CaptureThatStartsATimerAsItDiesIsSafe) {
  struct StartsOnDeath {
    StartsOnDeath(Timers& t, int& f) : timers(t), followUps(f) {}
    // A copy would have a destructor of its own and schedule an extra follow-up, which would spoil
    // the count.
    StartsOnDeath(const StartsOnDeath&) = delete;
    ~StartsOnDeath() {
      // Captures the address of the test's counter and not this, because the guard is gone by the
      // time the follow-up runs.
      timers.After(nullptr, 0.f, [f = &followUps] { ++*f; });
    }
    Timers& timers;
    int& followUps;
  };
  int followUps = 0;
  for (int i = 0; i < 50; ++i) {
    auto guard = std::make_shared<StartsOnDeath>(timers, followUps);
    // Copies of the callback share one guard, which dies once, when the last copy is released.
    timers.After(nullptr, 0.f, [guard] {});  // the only owner once this loop turns
  }
  Step();
  // The first step finishes the 50 timers and lets their guards go; the second gives the
  // follow-ups a frame to run in.
  Step();
  EXPECT_EQ(followUps, 50);
}
