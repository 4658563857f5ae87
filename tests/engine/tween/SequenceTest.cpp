/*
 * Plays sequences frame by frame and compares both the tweened values and the exact order and time
 * of callbacks. Most tests build a timeline from linear probe tweens that log their start and end
 * into the fixture's event list, advance in quarter-second frames, then read values and events.
 * Further tests cover looping, early completion, nesting, linking to an object, and edits or
 * commands that arrive while a sequence runs. Event times are those of the frame that fired them,
 * not the planned times on the timeline.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class SequenceTest : public tween_test::TweenFixture {
 protected:
  // A linear float tween that reports its start and end.
  tween::Tween Probe(const std::string& name, float& value, float to, float duration) {
    // Both lambdas hold a reference, so the float must live as long as the tween can run. The
    // linear ease makes each expected value a plain fraction of the duration.
    return tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart(Mark(name + "+"))
        .OnComplete(Mark(name + "-"));
  }
  // Members rather than locals, so probes can refer to them for the whole test.
  float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
};

// The prepended half second moves what was added before it: A runs 0.5 - 1.5, B 0.5 - 1, C 0.75 -
// 1.25, cb sits at 2 and D runs 2 - 2.5. The callback inserted afterwards keeps its time of 0.
TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
  tween::Sequence s = tween::NewSequence()
                          .Append(Probe("A", a, 1.f, 1.f))      // 0 - 1
                          .Join(Probe("B", b, 1.f, 0.5f))       // 0 - 0.5
                          .AppendInterval(0.5f)                 // length 1.5
                          .AppendCallback(Mark("cb"))           // at 1.5
                          .Insert(0.25f, Probe("C", c, 1.f, 0.5f))
                          .Append(Probe("D", d, 1.f, 0.5f))     // 1.5 - 2
                          .PrependInterval(0.5f)                // everything half a second later
                          .InsertCallback(0.f, Mark("first"))
                          .OnComplete(Mark("S-"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  // At 1.0 s A is half done, B has just ended, and C is 0.25 into its 0.5.
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_FLOAT_EQ(d, 0.f);
  Frames(6);
  // A callback planned at 0 is logged at 0.25, the end of the first frame. A start is reported in
  // the frame that reaches it, even when no progress has been made yet, as with A at 0.50.
  EXPECT_THAT(events, ElementsAre("first@0.25", "A+@0.50", "B+@0.50", "C+@0.75", "B-@1.00", "C-@1.25",
                                  "A-@1.50", "cb@2.00", "D+@2.00", "D-@2.50", "S-@2.50"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValuesAndRefireCallbacks) {
  int calls = 0;
  tween::NewSequence()
      .Append(tween::MoveX(transform, 1.f, 1.f).SetEase(Ease::Linear))
      .Append(tween::MoveX(transform, 3.f, 1.f).SetEase(Ease::Linear))
      .InsertCallback(0.f, [&] { ++calls; })
      .SetLoops(2, tween::LoopType::Restart);
  Frames(6);  // 1.5: second tween, halfway from 1 to 3
  EXPECT_FLOAT_EQ(transform.Position().x, 2.f);
  // The first tween runs from 0 again although x had reached 3, so the start value read in the
  // first loop is kept.
  Frames(4);  // 2.5: second loop, halfway along the first tween again
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(6);
  EXPECT_FLOAT_EQ(transform.Position().x, 3.f);
  // The callback at time 0 fires once per loop, the first loop included.
  EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, PingPongPlaysTheTimelineBackwards) {
  int steps = 0;
  tween::NewSequence()
      .Append(tween::MoveX(transform, 1.f, 1.f).SetEase(Ease::Linear))
      .Append(tween::MoveX(transform, 3.f, 1.f).SetEase(Ease::Linear))
      .SetLoops(2, tween::LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; });
  // The timeline is 2 s long, so 2.5 s lies at 1.5 on the way back, halfway between 1 and 3.
  Frames(10);  // 2.5: half a second back from the end
  EXPECT_FLOAT_EQ(transform.Position().x, 2.f);
  Frames(4);  // 3.5: back inside the first tween
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.f);
  // One step at the turn and one at the end.
  EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineInOrder) {
  tween::Sequence s = tween::NewSequence()
                          .Append(Probe("A", a, 1.f, 1.f))
                          .AppendCallback(Mark("cb"))
                          .Append(Probe("B", b, 2.f, 1.f))
                          .OnComplete(Mark("S-"));
  Frames(1);
  // A has started and B has not. B still gets its start and end callbacks, all stamped 0.25
  // because game time stands still during the call.
  s.Complete();
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 2.f);
  EXPECT_THAT(events, ElementsAre("A+@0.25", "A-@0.25", "cb@0.25", "B+@0.25", "B-@0.25", "S-@0.25"));

  events.clear();
  // Reset, so that the value 1 below can only come from the second sequence, which completes
  // without a single frame having run.
  a = b = 0.f;
  tween::Sequence quiet = tween::NewSequence().Append(Probe("A", a, 1.f, 1.f)).AppendCallback(Mark("cb"));
  quiet.Complete(false);
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(quiet.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndLinkBindsTheWhole) {
  tween::Tween inner = Probe("A", a, 1.f, 1.f);
  tween::Sequence s = tween::NewSequence().Append(inner).SetLink(object).OnKill(Mark("S-kill"));
  EXPECT_TRUE(inner.IsNested());
  Frames(1);
  // The kill is refused with a log message, and the tween stays alive inside its sequence.
  inner.Kill();  // a nested tween is the sequence's to control
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(log.Contains("inside a sequence"));
  scene.Destroy(object);
  Frames(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inner.IsActive());
  EXPECT_THAT(events, ElementsAre("A+@0.25"));  // no kill or complete callbacks after the link went
  // Both counts matter: the child's entry has to be freed along with the sequence's.
  EXPECT_EQ(system.TweenCount(), 0);
  EXPECT_EQ(system.SequenceCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesAndChildDelays) {
  tween::Sequence inner = tween::NewSequence().AppendCallback(Mark("in0")).Append(Probe("B", b, 1.f, 0.5f));
  tween::NewSequence()
      .Append(Probe("A", a, 1.f, 0.5f).SetDelay(0.25f))  // takes 0.75 on the timeline
      .Append(inner)
      .SetLoops(2);
  // One loop lasts 0.75 + 0.5 = 1.25 s, so 1.5 s is 0.25 into the second loop, before in0 is due
  // again.
  Frames(6);
  EXPECT_THAT(events, ElementsAre("A+@0.25", "A-@0.75", "in0@0.75", "B+@0.75", "B-@1.25"));  // OnStart is once per tween, not per loop
  EXPECT_FLOAT_EQ(b, 0.f);  // the restart put B back to its start
}

TEST_F(SequenceTest, ARunningSequenceRefusesChanges) {
  tween::Sequence s = tween::NewSequence().AppendInterval(1.f);
  Frames(1);
  tween::Tween late = Probe("late", a, 1.f, 0.25f);
  // Refused as a whole: the tween is not taken over, and the length of the sequence stays at 1 s.
  s.Append(late);
  EXPECT_TRUE(log.Contains("cannot change once it has started"));
  EXPECT_FALSE(late.IsNested());
  Frames(1);
  EXPECT_FLOAT_EQ(a, 1.f);  // still plays on its own
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
}

TEST_F(SequenceTest, CallbackThatCompletesItsOwnSequenceWaitsForTheUpdateToEnd) {
  // Declared before it is assigned, because the callback captures the handle by reference and
  // reads it when it runs.
  tween::Sequence s;
  s = tween::NewSequence()
          .Append(Probe("A", a, 1.f, 0.5f))
          .AppendCallback([&] { s.Complete(); })
          .Append(Probe("B", b, 1.f, 1.f))
          .OnComplete(Mark("S-"));
  Frames(3);
  EXPECT_FLOAT_EQ(b, 1.f);
  // The request made at 0.50 is carried out in that same frame, so B starts and ends there instead
  // of at 1.50.
  EXPECT_THAT(events, ElementsAre("A+@0.25", "A-@0.50", "B+@0.50", "B-@0.50", "S-@0.50"));
  EXPECT_FALSE(s.IsActive());
}

}  // namespace

namespace {

TEST_F(SequenceTest, KeptSequenceRestartsWithItsChildrenAtTheirStart) {
  tween::Sequence s = tween::NewSequence()
                          .AppendCallback(Mark("go"))
                          .Append(Probe("A", a, 2.f, 0.5f))
                          .SetAutoKill(false);
  Frames(3);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_FLOAT_EQ(a, 2.f);
  s.Restart();
  // Restart writes the start value at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(a, 0.f);
  Frames(1);
  EXPECT_FLOAT_EQ(a, 1.f);
  // The callback fires again after the restart, but A's OnStart does not.
  EXPECT_THAT(events, ElementsAre("go@0.25", "A+@0.25", "A-@0.50", "go@1.00"));
  s.TogglePause();
  Frames(2);
  EXPECT_FLOAT_EQ(a, 1.f);
  // At double speed one frame covers 0.5 s, more than the 0.25 s that are left, so the value stops
  // at its end.
  s.TogglePause().SetTimeScale(2.f);
  Frames(1);
  EXPECT_FLOAT_EQ(a, 2.f);
  // With auto-kill off, finishing does not remove the sequence; it takes an explicit kill.
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

// Ping-pong outside, restart inside: on the way back the inner loops play backwards too.
TEST_F(SequenceTest, PingPongOfASequenceHoldingALoopedSequence) {
  int innerSteps = 0, outerSteps = 0, outerCompletes = 0;
  tween::Sequence inner = tween::NewSequence()
                              .Append(tween::To([this] { return a; }, [this](float v) { a = v; }, 1.f, 1.f)
                                          .SetEase(Ease::Linear))
                              .AppendInterval(1.f)
                              .SetLoops(2, tween::LoopType::Restart)
                              .OnStepComplete([&] { ++innerSteps; });
  tween::NewSequence()
      .Append(inner)
      .SetLoops(2, tween::LoopType::Yoyo)
      .OnStepComplete([&] { ++outerSteps; })
      .OnComplete([&] { ++outerCompletes; });
  // Outer time t: forwards f(t), backwards f(8 - t), with f(p) = min(p mod 2, 1).
  const float expected[] = {0.5f, 1.f, 0.5f, 1.f, 1.f, 0.5f, 1.f, 0.5f};
  // The first sample is at 0.5 s and the rest follow a second apart. At i = 5, t is 5.5, so p = 8
  // - 5.5 = 2.5 and f = min(0.5, 1) = 0.5.
  for (int i = 0; i < 8; ++i) {
    Frames(i == 0 ? 2 : 4);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(a, expected[i]);  // at 0.5, 1.5, ... 7.5 s
  }
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.f);
  EXPECT_EQ(outerSteps, 2);
  EXPECT_EQ(outerCompletes, 1);
  // A lower bound, since the test does not fix how many inner steps are reported on the way back.
  EXPECT_GE(innerSteps, 2);
}

TEST_F(SequenceTest, BadTimesOnTheTimelineCountAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  tween::Sequence s = tween::NewSequence()
                          .AppendInterval(nan)
                          .PrependInterval(-1.f)
                          .Insert(nan, Probe("A", a, 1.f, 0.5f))
                          .InsertCallback(nan, Mark("cb"))
                          .AppendInterval(0.5f);
  // The two bad intervals add nothing, and A inserted at NaN lands at 0. That leaves 0.5 for A
  // plus the last interval of 0.5.
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_THAT(events, ElementsAre("A+@0.25", "cb@0.25", "A-@0.50"));  // equal times: in the order added
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
