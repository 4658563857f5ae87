/*
 * Exercises single tweens through their handles: creation, stepping, callbacks, loops, completion,
 * killing and restarting. Tests create tweens on the fixture's object or on captured variables,
 * step the scene, then check values, handle state and the logged events. Several tests issue
 * commands from inside callbacks, where the tween being stepped, or the store holding it, changes
 * under the running step. Others use handles whose tween or scene is gone, and timings that are
 * zero, negative or NaN.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class TweenTest : public tween_test::TweenFixture {};

TEST_F(TweenTest, MovesToTheTargetAndCallsBackInOrder) {
  tween::Tween t = tween::Move(transform, vec3(4, 0, 0), 1.f)
                       .SetEase(Ease::Linear)
                       .OnStart(Mark("start"))
                       .OnUpdate(Mark("update"))
                       .OnComplete(Mark("complete"))
                       .OnKill(Mark("kill"));
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(transform.Position().x, 2.f);
  Frames(2);
  EXPECT_EQ(transform.Position(), vec3(4, 0, 0));
  // The last frame's update comes before the completion.
  EXPECT_THAT(events, ElementsAre("start@0.25", "update@0.25", "update@0.50", "update@0.75", "update@1.00",
                                  "complete@1.00", "kill@1.00"));
  // OnKill fires for this automatic removal too, right after OnComplete.
  EXPECT_FALSE(t.IsActive());  // auto-killed
  Frames(2);
  // One start, four updates, one completion and one kill; a dead tween adds nothing more.
  EXPECT_EQ(events.size(), 7u);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayIsOver) {
  tween::MoveLocal(transform, vec3(0, 0, 10), 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([this] {
    transform.SetLocalPosition(vec3(0, 0, 6));  // OnStart runs before the start values are read
  });
  Frames(1);
  // A write from outside during the delay must survive, which shows that the waiting tween leaves
  // the position alone.
  transform.SetLocalPosition(vec3(0, 0, 2));
  EXPECT_FLOAT_EQ(transform.LocalPosition().z, 2.f);  // the delay is not over yet: nothing written
  // The delay ends exactly here, so no time is left for progress and the value equals the start
  // just read.
  Frames(1);
  EXPECT_FLOAT_EQ(transform.LocalPosition().z, 6.f);  // started, with OnStart's position as the start
  Frames(2);
  EXPECT_FLOAT_EQ(transform.LocalPosition().z, 8.f);  // halfway from 6 to 10
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  tween::MoveX(transform, 1.f, 1.f).SetEase(Ease::InQuad);
  tween::MoveY(transform, 1.f, 1.f).SetEase(EaseCurve::Linear({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 1.f}}));
  Frames(1);
  // 0.25^2 = 0.0625 for x. For y the curve rises from 0 to 1 over the first half, so 0.25 gives
  // 0.5.
  EXPECT_FLOAT_EQ(transform.Position().x, 0.0625f);
  EXPECT_FLOAT_EQ(transform.Position().y, 0.5f);  // both axes tweened side by side
}

struct LoopCase {
  tween::LoopType type;
  // Values after 1.25 s, after 2.25 s and at the end of the third loop.
  float at125, at225, end;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ThreeLoopsOfOneSecond) {
  const LoopCase& c = GetParam();
  float x = 0.f;
  int steps = 0;
  tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f)
      .SetEase(Ease::Linear)
      .SetLoops(3, c.type)
      .OnStepComplete([&] { ++steps; });
  Frames(5);
  EXPECT_FLOAT_EQ(x, c.at125);
  Frames(4);
  EXPECT_FLOAT_EQ(x, c.at225);
  Frames(3);
  EXPECT_FLOAT_EQ(x, c.end);
  EXPECT_EQ(steps, 3);
  // Another second past the end, to show that no fourth loop begins.
  Frames(4);
  EXPECT_FLOAT_EQ(x, c.end);
}

// A quarter into loop two, Restart is at 0.25, Yoyo has come back to 1 - 0.25 = 0.75, and
// Incremental stands at 1 + 0.25. Three is odd, so Yoyo ends on its target, while Incremental has
// added 1 three times.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{tween::LoopType::Restart, 0.25f, 0.25f, 1.f},
                                         LoopCase{tween::LoopType::Yoyo, 0.75f, 0.25f, 1.f},
                                         LoopCase{tween::LoopType::Incremental, 1.25f, 2.25f, 3.f}));

TEST_F(TweenTest, PingPongMirrorsTheEaseAndEndsWhereItStartedOnEvenLoops) {
  float x = 0.f;
  tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetEase(Ease::OutQuad).SetLoops(2, tween::LoopType::Yoyo);
  Frames(5);  // a quarter into the way back: the curve read backwards
  // 1 - 0.25^2 = 0.9375. Easing the way back afresh would give 1 - OutQuad(0.25) = 0.5625 instead.
  EXPECT_FLOAT_EQ(x, EaseValue(Ease::OutQuad, 0.75f));
  Frames(3);
  EXPECT_FLOAT_EQ(x, 0.f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
  int steps = 0;
  tween::Tween t = tween::RotateBy(transform, vec3(0, 1, 0), 90.f, 1.f)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, tween::LoopType::Incremental)
                       .OnStepComplete([&] { ++steps; });
  // 26 frames of 0.25 s are 6.5 loops, or 6.5 * 90 = 585 degrees.
  Frames(4 * 6 + 2);  // six and a half turns of 90 degrees
  EXPECT_EQ(steps, 6);
  EXPECT_TRUE(t.IsPlaying());
  const vec3 forward = transform.Forward();  // 585 degrees about up = 225 degrees
  EXPECT_NEAR(forward.x, std::sin(225.f * kDeg2Rad), 1e-4f);
  EXPECT_NEAR(forward.z, std::cos(225.f * kDeg2Rad), 1e-4f);
  t.Complete();  // an endless tween completes at the end of its loop
  EXPECT_FALSE(t.IsActive());
  // The seventh loop is finished, 7 * 90 = 630 degrees, and the sine of 270 degrees is -1.
  EXPECT_NEAR(transform.Forward().x, -1.f, 1e-4f);  // 630 degrees = 270
}

TEST_F(TweenTest, CompleteWithAndWithoutCallbacks) {
  tween::Tween loud = tween::MoveX(transform, 5.f, 2.f).OnComplete(Mark("loud")).OnKill(Mark("loud-kill"));
  SceneObject* other = scene.CreateObject("other");
  tween::Tween quiet = tween::MoveX(other->transform(), 7.f, 2.f).OnComplete(Mark("quiet")).OnKill(Mark("quiet-kill"));
  Frames(1);
  loud.Complete();
  // Passing false silences OnKill as well as OnComplete, yet the value still jumps to its end.
  quiet.Complete(false);
  EXPECT_FLOAT_EQ(transform.Position().x, 5.f);
  EXPECT_FLOAT_EQ(other->transform().Position().x, 7.f);
  EXPECT_THAT(events, ElementsAre("loud@0.25", "loud-kill@0.25"));
  EXPECT_FALSE(loud.IsActive());
  EXPECT_FALSE(quiet.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteFinishesIt) {
  tween::Tween a = tween::MoveX(transform, 4.f, 1.f).SetEase(Ease::Linear).OnComplete(Mark("a")).OnKill(Mark("a-kill"));
  Frames(2);
  a.Kill();
  // Two more frames would have finished the move; x staying at 2 shows the kill was final.
  Frames(2);
  EXPECT_FLOAT_EQ(transform.Position().x, 2.f);
  EXPECT_THAT(events, ElementsAre("a-kill@0.50"));

  events.clear();
  tween::Tween b = tween::MoveX(transform, 10.f, 1.f).OnComplete(Mark("b")).OnKill(Mark("b-kill"));
  Frames(1);
  // Kill with true first finishes the value and reports completion, then reports the kill.
  b.Kill(true);
  EXPECT_FLOAT_EQ(transform.Position().x, 10.f);
  EXPECT_THAT(events, ElementsAre("b@1.25", "b-kill@1.25"));
}

TEST_F(TweenTest, KeptTweenRestartsFromItsStart) {
  tween::Tween t = tween::MoveX(transform, 2.f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Mark("done"));
  Frames(2);
  EXPECT_TRUE(t.IsActive());
  // With auto-kill off the finished tween stays active but no longer counts as playing.
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  // The start value is back before any frame has run.
  EXPECT_FLOAT_EQ(transform.Position().x, 0.f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(transform.Position().x, 1.f);
  Frames(1);
  EXPECT_THAT(events, ElementsAre("done@0.50", "done@1.00"));
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  // Paused before its first step, so the half second below counts towards nothing; the elapsed
  // time afterwards is just the one frame after Play.
  tween::Tween t = tween::MoveX(transform, 4.f, 1.f).SetEase(Ease::Linear).Pause();
  Frames(2);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Frames(1);
  EXPECT_FLOAT_EQ(transform.Position().x, 1.f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, LinkedObjectDestroyedMidTweenStopsEverythingQuietly) {
  SceneObject* owner = scene.CreateObject("owner");
  float value = 0.f;
  int setterCalls = 0;
  tween::Tween linked = tween::To([&] { return value; },
                                  [&](float v) {
                                    value = v;
                                    ++setterCalls;
                                  },
                                  1.f, 1.f)
                            .SetLink(owner)
                            .OnComplete(Mark("c"))
                            .OnKill(Mark("k"))
                            .OnUpdate(Mark("u"));
  tween::Tween moving = tween::MoveX(transform, 3.f, 1.f).OnComplete(Mark("move")).OnKill(Mark("move-k"));
  Frames(1);
  // The first frame logged updates; from here on the list has to stay empty.
  events.clear();
  const int callsBefore = setterCalls;
  scene.Destroy(owner);
  scene.Destroy(object);  // the mover's own object, not linked: its tween goes as well
  // Two seconds, twice the duration, so a tween still running would have completed and logged it.
  Frames(8);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(setterCalls, callsBefore);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(linked.IsPlaying());
  EXPECT_FALSE(moving.IsActive());
  // Also with completion asked for, a dead handle must not run callbacks or touch the destroyed
  // object.
  linked.Complete();  // harmless on a dead handle
  moving.Kill(true);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, ObjectDestroyedAtOnceByItsOwnTweensCallback) {
  SceneObject* doomed = scene.CreateObject("doomed");
  int steps = 0;
  // The loop ends in the first frame with two more to go. The callback removes the tween's target
  // in the middle of its own step, so the step must not carry on into the next loop.
  tween::Tween t = tween::MoveX(doomed->transform(), 1.f, 0.25f).SetLoops(3).OnStepComplete([&] {
    ++steps;
    scene.DestroyNow(doomed);  // not walking during the tween step: gone right away
  });
  // Has no link, but shares the destroyed transform and so has to end as well.
  tween::Tween other = tween::ScaleX(doomed->transform(), 2.f, 1.f);
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
  float game = 0.f, real = 0.f;
  bool called = false;
  tween::To([&] { return game; }, [&](float v) { game = v; }, 1.f, 1.f).SetEase(Ease::Linear);
  tween::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetRealTime();
  tween::DelayedCall(0.5f, [&] { called = true; }).SetRealTime();
  // Scale is global: game time stops, while tweens set to real time keep taking the full frame.
  Time::SetTimeScale(0.f);
  Frames(2);
  EXPECT_FLOAT_EQ(game, 0.f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  EXPECT_TRUE(called);
  Time::SetTimeScale(2.f);
  // One frame now gives 0.25 * 2 = 0.5 of game time but still 0.25 of real time.
  Frames(1);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, OldHandlesStayDeadWhenTheirSlotIsReused) {
  tween::Tween first = tween::MoveX(transform, 1.f, 1.f);
  first.Kill();
  Frames(1);
  tween::Tween second = tween::MoveX(transform, 2.f, 1.f).SetEase(Ease::Linear);
  EXPECT_FALSE(first.IsActive());
  first.Kill();
  // If a stale handle reached the second tween, the kill above would stop it short of 2 and this
  // callback would log an event.
  first.SetLoops(5).OnComplete(Mark("wrong"));
  EXPECT_TRUE(second.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(transform.Position().x, 2.f);
  EXPECT_TRUE(events.empty());
  // A handle that was never assigned counts as dead too.
  EXPECT_FALSE(tween::Tween().IsActive());
}

TEST_F(TweenTest, IdsAndTargetsGroupTweens) {
  SceneObject* other = scene.CreateObject("other");
  tween::MoveX(transform, 1.f, 1.f).SetId("hop");
  tween::MoveY(transform, 1.f, 1.f).SetId(7);
  tween::MoveX(other->transform(), 1.f, 1.f).SetId("hop");
  tween::MoveZ(other->transform(), 1.f, 1.f).OnComplete(Mark("z"));
  // Group commands return how many tweens they reached. Here that is two tweens on different
  // objects.
  EXPECT_EQ(tween::Pause("hop"), 2);
  // A paused tween does not count as tweening.
  EXPECT_FALSE(tween::IsTweening("hop"));
  EXPECT_TRUE(tween::IsTweening(7));
  EXPECT_EQ(tween::Play("hop"), 2);
  EXPECT_EQ(tween::Kill("hop"), 2);
  EXPECT_EQ(tween::Kill("hop"), 0);
  EXPECT_EQ(tween::Kill(8), 0);
  // The target is the transform's address. The other object's x tween died with its id, so the z
  // tween is the one left. No frame has run, hence the time 0.00 below.
  EXPECT_EQ(tween::CompleteTarget(&other->transform()), 1);
  EXPECT_THAT(events, ElementsAre("z@0.00"));
  EXPECT_EQ(tween::KillTarget(&transform), 1);  // the one with id 7
  EXPECT_EQ(system.TweenCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheyRun) {
  // Declared first because the callback captures it by reference; it is assigned before any step
  // runs.
  tween::Tween self;
  int updates = 0;
  self = tween::MoveX(transform, 1.f, 1.f).OnUpdate([&] {
    ++updates;
    self.Kill();
    // Growth may move stored tweens, so the step must not rely on a reference taken before it
    // called this callback.
    for (int i = 0; i < 300; ++i) tween::DelayedCall(0.25f, [] {});  // grows the store mid-step
  });
  tween::Tween restarted = tween::MoveY(transform, 1.f, 0.25f).SetAutoKill(false).SetLoops(1);
  int restarts = 0;
  restarted.OnComplete([&] {
    // It completes at 0.25, 0.50 and 0.75 s. The third completion does not restart it, so the
    // fourth frame adds nothing.
    if (++restarts < 3) restarted.Restart();
  });
  Frames(4);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(restarts, 3);
  EXPECT_TRUE(log.Contains("capacity raised"));
}

TEST_F(TweenTest, CapacityGrowsInsteadOfFailing) {
  // Room for two tweens and one sequence, far below what follows.
  system.SetCapacity(2, 1);
  std::vector<float> values(600, 0.f);
  // Each tween holds a reference to a vector element, so the vector must not be resized while they
  // run.
  for (auto& v : values) tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.5f);
  for (int i = 0; i < 3; ++i) tween::NewSequence().AppendInterval(0.25f);
  EXPECT_EQ(system.TweenCount(), 600);
  EXPECT_EQ(system.SequenceCount(), 3);
  Frames(2);
  // ASSERT stops at the first wrong value instead of reporting up to 600.
  for (float v : values) ASSERT_FLOAT_EQ(v, 1.f);
  EXPECT_EQ(system.TweenCount(), 0);
  EXPECT_GE(system.TweenCapacity(), 600);
}

TEST_F(TweenTest, SpeedBasedAndRelative) {
  transform.SetPosition(vec3(1, 1, 1));
  // With speed-based timing the last argument is units per second: a distance of 10 at 5 takes 2
  // s. Relative makes the target (1, 1, 1) + (0, 10, 0).
  tween::Move(transform, vec3(0, 10, 0), 5.f).SetSpeedBased().SetRelative().SetEase(Ease::Linear).OnComplete(Mark("there"));
  Frames(4);
  EXPECT_FLOAT_EQ(transform.Position().y, 6.f);  // 5 units per second
  Frames(4);
  EXPECT_EQ(transform.Position(), vec3(1, 11, 1));
  EXPECT_THAT(events, ElementsAre("there@2.00"));
}

TEST_F(TweenTest, RotateTakesTheShortWayAndScaleAxes) {
  tween::Rotate(transform, vec3(0, 270, 0), 1.f).SetEase(Ease::Linear);  // -90 is shorter than +270
  tween::ScaleY(transform, 3.f, 1.f).SetEase(Ease::Linear);
  Frames(2);
  // Halfway along -90 is -45 degrees, so x is negative. The long way would stand at +135 degrees,
  // where x is positive.
  EXPECT_NEAR(transform.Forward().x, -std::sin(45.f * kDeg2Rad), 1e-5f);
  // The scale tween changes y alone: halfway from 1 to 3.
  EXPECT_EQ(transform.LocalScale(), vec3(1, 2, 1));
}

TEST_F(TweenTest, ColourAndAlphaThroughGetterAndSetter) {
  vec4 colour(1, 0, 0, 1);
  auto get = [&] { return colour; };
  auto set = [&](vec4 c) { colour = c; };
  tween::To(get, set, vec4(0, 0, 1, 1), 1.f).SetEase(Ease::Linear).SetLink(object);
  Frames(2);
  // Each component is interpolated by itself: red falls to 0.5 while blue rises to 0.5.
  EXPECT_EQ(colour, vec4(0.5f, 0, 0.5f, 1));

  vec4 tint(0.2f, 0.4f, 0.6f, 1.f);
  // The setter takes a whole colour, so each step has to fetch the current one and replace just
  // its alpha. Writing back a colour remembered from the start would undo the change to red below.
  tween::ToAlpha([&] { return tint; }, [&](vec4 c) { tint = c; }, 0.f, 1.f).SetEase(Ease::Linear);
  Frames(1);
  tint.r = 0.9f;  // someone else changes the colour meanwhile: the alpha tween leaves it alone
  Frames(1);
  EXPECT_FLOAT_EQ(tint.r, 0.9f);
  EXPECT_FLOAT_EQ(tint.g, 0.4f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);
}

TEST_F(TweenTest, PunchShakeAndJumpEndWhereTheyShould) {
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b");
  SceneObject* c = scene.CreateObject("c");
  // A start away from the origin shows that the punch is added to the position and does not
  // replace it.
  a->transform().SetLocalPosition(vec3(1, 2, 3));
  tween::PunchPosition(a->transform(), vec3(0, 1, 0), 1.f, 4, 0.5f);
  tween::ShakeScale(b->transform(), 1.f, vec3(0, 0.5f, 0), 10, 90.f);
  tween::Jump(c->transform(), vec3(4, 0, 0), 2.f, 1, 1.f);
  float punchMax = 0.f, punchMin = 0.f, shakeMax = 0.f;
  for (int i = 0; i < 32; ++i) {
    Step(1, 1.f / 32.f);  // exact in binary: the last frame lands on the end
    // Offset from the start height of 2, so the bounds below are in units of the punch strength.
    const float dy = a->transform().LocalPosition().y - 2.f;
    punchMax = std::max(punchMax, dy);
    punchMin = std::min(punchMin, dy);
    const vec3 s = b->transform().LocalScale();
    EXPECT_FLOAT_EQ(s.x, 1.f);  // strength only along y
    EXPECT_FLOAT_EQ(s.z, 1.f);
    shakeMax = std::max(shakeMax, std::fabs(s.y - 1.f));
    // The sixteenth step is at 0.5 s: half of the 4 units along x, and the full jump height of 2
    // along y.
    if (i == 15) {  // the top of the single hop
      EXPECT_NEAR(c->transform().Position().x, 2.f, 1e-4f);
      EXPECT_NEAR(c->transform().Position().y, 2.f, 1e-4f);
    }
  }
  // A loose bound, because the samples may fall on either side of the true peak.
  EXPECT_GT(punchMax, 0.8f);
  EXPECT_LE(punchMax, 1.f);
  EXPECT_LT(punchMin, -0.1f);   // swings past the start, scaled by the elasticity
  EXPECT_GE(punchMin, -0.5f);
  EXPECT_GT(shakeMax, 0.1f);
  EXPECT_LE(shakeMax, 0.5f + 1e-5f);
  // Compared exactly: the last step has to restore the start itself, not something close to it.
  EXPECT_EQ(a->transform().LocalPosition(), vec3(1, 2, 3));
  EXPECT_EQ(b->transform().LocalScale(), vec3(1));
  EXPECT_EQ(c->transform().Position(), vec3(4, 0, 0));
}

TEST_F(TweenTest, DelayedCallFiresOnce) {
  int calls = 0;
  tween::DelayedCall(0.5f, [&] { ++calls; });
  Frames(1);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  // A full second more, so a call that repeated would show up.
  Frames(4);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
  // Lives outside the block so that it outlasts the scene that holds its tween.
  tween::Tween t;
  {
    Scene other;
    other.MakeCurrent();
    SceneObject* o = other.CreateObject("o");
    t = tween::MoveX(o->transform(), 1.f, 1.f).OnKill(Mark("never"));
    other.Step(0.25f);
    EXPECT_TRUE(t.IsActive());
  }
  // The fixture's scene is made current again first, as the other one no longer exists when the
  // handle is asked.
  scene.MakeCurrent();
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  // Tearing down a scene ends its tweens without calling OnKill.
  EXPECT_TRUE(events.empty());
}

// Durations, delays and time scales that are zero, negative or not a number: each tween still
// ends where it should, in the first frame or two, with no undefined arithmetic on the way.
TEST_F(TweenTest, ZeroNegativeAndNanTimingsFinishPromptly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float duration, delay, timeScale, speed;  // speed > 0 or NaN: speed-based
  };
  const Case cases[] = {
      {"zero duration", 0.f, 0.f, 1.f, 0.f},        {"negative duration", -2.f, 0.f, 1.f, 0.f},
      {"nan duration", nan, 0.f, 1.f, 0.f},         {"negative delay", 0.25f, -1.f, 1.f, 0.f},
      {"nan delay", 0.25f, nan, 1.f, 0.f},          {"nan time scale", 0.25f, 0.f, nan, 0.f},
      {"zero speed", 0.f, 0.f, 1.f, -1.f},          {"nan speed", nan, 0.f, 1.f, nan},
      {"speed over no distance", 3.f, 0.f, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.f;
    int completes = 0;
    // The target equals the start in this row, so the distance is zero and a time derived from it
    // is zero as well.
    const float to = std::string(c.name) == "speed over no distance" ? 0.f : 1.f;
    tween::Tween t = tween::To([&v] { return v; }, [&v](float x) { v = x; }, to, c.duration)
                         .SetDelay(c.delay)
                         .SetTimeScale(c.timeScale)
                         .SetLoops(3, tween::LoopType::Yoyo)
                         .OnComplete([&] { ++completes; });
    // The value in this column is not passed on; the speed itself is the duration argument. Rows
    // with -1 and NaN get here too, since NaN compares unequal to zero.
    if (c.speed != 0.f) t.SetSpeedBased();
    EXPECT_FALSE(std::isnan(t.Duration()));
    // Three frames are 0.75 s, just enough for three loops of 0.25 s. A bad delay or time scale
    // that cost even one frame would leave the tween unfinished.
    Frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(v, to);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, CompleteWithoutCallbacksFromItsOwnCallbackCallsNothingMore) {
  tween::Tween t;
  // The tween is ended from within its own update. After the callback returns, the step must
  // notice this and report neither completion nor kill.
  t = tween::MoveX(transform, 4.f, 1.f).OnUpdate([&] { t.Complete(false); }).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(1);
  EXPECT_FLOAT_EQ(transform.Position().x, 4.f);
  EXPECT_FALSE(t.IsActive());
  // The streamed operand is evaluated just on failure, when the list has a first element.
  EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(TweenTest, CommandsFromAnotherTweensCallbacksWhileTheStoreGrows) {
  // Small on purpose, so the 200 tweens made below force growth in the middle of a step.
  system.SetCapacity(4, 1);
  float a = 0.f, b = 0.f;
  std::vector<tween::Tween> made;
  tween::Tween ta, tb;
  tb = tween::To([&b] { return b; }, [&b](float x) { b = x; }, 1.f, 5.f)
           .OnComplete([&] { ta.Kill(); })  // kills the tween whose callback completes this one
           .OnKill(Mark("b-kill"));
  ta = tween::To([&a] { return a; }, [&a](float x) { a = x; }, 1.f, 1.f)
           .SetEase(Ease::Linear)
           .OnUpdate([&] {
             for (int i = 0; i < 200; ++i) made.push_back(tween::DelayedCall(1.f, [] {}));
             // Runs inside ta's update and leads to tb's OnComplete, which kills ta while ta's own
             // callback is still on the stack.
             tb.Complete();
           })
           .OnComplete(Mark("a-complete"))
           .OnKill(Mark("a-kill"));
  Frames(1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  // Killed and not completed, so a keeps the value of its first frame.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 1.f);
  // ta's kill is logged first because it happens inside tb's OnComplete, and tb's own kill comes
  // after that.
  EXPECT_THAT(events, ElementsAre("a-kill@0.25", "b-kill@0.25"));
  ASSERT_EQ(made.size(), 200u);
  for (const auto& m : made) EXPECT_TRUE(m.IsActive());
  Frames(4);
  // Tweens made during a step must be stepped like others later on: after one more second each has
  // fired and ended.
  for (const auto& m : made) EXPECT_FALSE(m.IsActive());
}

TEST_F(TweenTest, RestartFromItsOwnOnCompleteReplaysEvenWithAutoKill) {
  tween::Tween t;
  int completes = 0;
  t = tween::MoveX(transform, 1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    if (++completes < 3) t.Restart();
  });
  Frames(2);
  EXPECT_EQ(completes, 1);
  // Auto-kill is on by default, but a restart made inside OnComplete takes precedence over the
  // removal.
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  // Halfway through the second run, from 0 to 1, so the restart went back to the original start
  // value.
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(3);
  // Completions come at 0.5, 1.0 and 1.5 s. The third does not restart, so auto-kill removes the
  // tween.
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
