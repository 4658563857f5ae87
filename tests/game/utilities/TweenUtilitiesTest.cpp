/*
 * Plays the tween presets on a scene object in fixed time steps and compares position, rotation
 * and scale with values worked out for chosen moments. A local counter passed in as the callback
 * shows how often a loop or an ending was reported. Where a preset must end on an exact value, the
 * test plays one step more than the duration, so rounding in the summed steps cannot leave it just
 * short. The last test destroys the object in mid-play and expects silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"
#include "game/utilities/TweenUtilities.h"
#include "tests/support/SceneFixture.h"

using engine::quat;
using engine::vec3;
using game::TweenUtilities;
namespace tw = engine::tween;

namespace {

// The checkpoints are multiples of this step: 0.25 seconds, for example, is five frames.
constexpr float kStep = 0.05f;

class TweenPresets : public testing_support::SceneFixture {
 protected:
  // A tween made before a frame plays that frame's step in it.
  void Advance(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep)), kStep); }
  // The callback refers to the caller's counter, so the counter has to live for as long as the
  // tween may still fire.
  std::function<void()> Count(int& calls) {
    return [&calls] { ++calls; };
  }

  engine::SceneObject* object = scene.CreateObject("target");
  // Bound from object, so it must be declared after it; members are initialized in order of
  // declaration.
  engine::Transform& target = object->transform();
};

void ExpectVecNear(const vec3& actual, const vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between them, so this limit allows about half a degree.
bool SameRotation(const quat& a, const quat& b) { return std::abs(glm::dot(a, b)) > 1.f - 1e-5f; }

TEST_F(TweenPresets, IsActiveAndPlayingOnlyForALivePlayingTween) {
  // A handle that was never given a tween must answer false.
  tw::Tween none;
  EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(none));
  // Without auto-kill the tween outlives Complete, which is what makes "active but not playing"
  // possible to observe.
  tw::Tween scale = tw::Scale(target, 2.f, 1.f).SetAutoKill(false);
  EXPECT_TRUE(TweenUtilities::IsActiveAndPlaying(scale));
  scale.Pause();
  EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(scale));
  scale.Play();
  scale.Complete();  // kept: active, but no longer playing
  EXPECT_TRUE(scale.IsActive());
  EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(scale));
  scale.Kill();
  EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(scale));
}

TEST_F(TweenPresets, HoverStartsAtTheBottomAndLoopsThroughTheTop) {
  target.SetPosition({3.f, 1.f, 2.f});
  int loops = 0;
  const tw::Sequence hover = TweenUtilities::DoHover(target, 2.f, 1.f, Count(loops));
  // A height of 2 is centred on the starting y of 1, so the range is 0 to 2. The object is moved
  // to the bottom as soon as the preset is made, before any frame.
  ExpectVecNear(target.Position(), {3.f, 0.f, 2.f});
  Advance(0.25f);
  EXPECT_NEAR(target.Position().y, 1.f, 1e-3f);  // in-out-sine: half way at half the leg
  Advance(0.25f);
  ExpectVecNear(target.Position(), {3.f, 2.f, 2.f});
  Advance(0.5f);
  ExpectVecNear(target.Position(), {3.f, 0.f, 2.f});
  EXPECT_EQ(loops, 1);
  // One loop takes 1 second, half up and half down, so two more seconds bring the count from 1 to
  // 3.
  Advance(2.f);
  EXPECT_EQ(loops, 3);
  EXPECT_TRUE(TweenUtilities::IsActiveAndPlaying(hover));
}

TEST_F(TweenPresets, HoverAndTurnRisesTurnsAndFallsInOneLoop) {
  target.SetPosition({0.f, 1.f, 0.f});
  const quat start = engine::AngleAxis(30.f, vec3(0.f, 1.f, 0.f));
  target.SetRotation(start);
  int loops = 0;
  TweenUtilities::DoHoverAndTurn(target, 1.f, 2.f, Count(loops));
  // Height 1 around y 1 gives 0.5 to 1.5, and the 2 second loop spends half its time rising.
  EXPECT_NEAR(target.Position().y, 0.5f, 1e-4f);
  Advance(1.f);
  EXPECT_NEAR(target.Position().y, 1.5f, 1e-3f);
  EXPECT_FALSE(SameRotation(target.Rotation(), start));  // part way round
  Advance(0.5f);
  EXPECT_NEAR(target.Position().y, 1.f, 1e-3f);  // on the way down, after the delay
  Advance(0.5f);
  EXPECT_NEAR(target.Position().y, 0.5f, 1e-3f);
  EXPECT_TRUE(SameRotation(target.Rotation(), start));  // a whole turn
  EXPECT_EQ(loops, 1);
}

TEST_F(TweenPresets, AppearOvershootsThenSettlesOnTheSize) {
  target.SetLocalScale(vec3(0.f));
  int done = 0;
  const tw::Sequence appear = TweenUtilities::DoAppear(target, 2.f, 1.f, Count(done));
  Advance(0.75f);
  // At three quarters of the duration the scale peaks at 1.25 times the requested size: 2 * 1.25 =
  // 2.5.
  ExpectVecNear(target.LocalScale(), vec3(2.5f));
  Advance(0.25f);
  ExpectVecNear(target.LocalScale(), vec3(2.f));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(appear.IsActive());  // disposed of once complete
}

TEST_F(TweenPresets, DisappearSwellsThenEndsAtExactlyZero) {
  target.SetLocalScale({1.f, 2.f, 3.f});
  int done = 0;
  TweenUtilities::DoDisappear(target, 0.8f, Count(done));
  Advance(0.2f);
  // After a quarter of the 0.8 seconds each axis has grown to 1.3 times its own start, so the
  // proportions are kept: 1, 2, 3 become 1.3, 2.6, 3.9.
  ExpectVecNear(target.LocalScale(), {1.3f, 2.6f, 3.9f});
  Advance(0.6f + kStep);  // a frame past the end, whatever the steps add up to
  // Compared exactly, because a tiny leftover scale would not count as gone.
  EXPECT_EQ(target.LocalScale(), vec3(0.f));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenPresets, PositiveFeedbackStretchesUpThenEndsUniformAtTheStartingHeight) {
  target.SetLocalScale({1.f, 2.f, 3.f});
  int done = 0;
  TweenUtilities::DoPositiveFeedbackWithSize(target, 1.f, Count(done));
  Advance(0.3f);
  // Only y stretches, 2 * 1.3 = 2.6, while x and z still hold their starting values.
  ExpectVecNear(target.LocalScale(), {1.f, 2.6f, 3.f});
  Advance(0.7f + kStep);
  // The starting y becomes the size of all three axes, so x goes from 1 to 2 and z from 3 to 2. An
  // uneven starting scale is not restored.
  EXPECT_EQ(target.LocalScale(), vec3(2.f));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenPresets, NegativeFeedbackShakesTheScaleAndComesBack) {
  target.SetLocalScale(vec3(1.f));
  int done = 0;
  TweenUtilities::DoNegativeFeedbackWithSize(target, 0.5f, 0.4f, 10, Count(done));
  Advance(0.1f);
  // The test fixes no particular shake values, only that the scale has moved by now and is back at
  // 1 when the 0.5 seconds end.
  EXPECT_NE(target.LocalScale(), vec3(1.f));
  Advance(0.4f);
  ExpectVecNear(target.LocalScale(), vec3(1.f));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenPresets, GunRecoilKicksBackTipsUpAndReturnsExactly) {
  engine::SceneObject* gun = scene.CreateObject("gun", object);
  engine::Transform& local = gun->transform();
  const vec3 p0(0.5f, 1.f, 2.f);
  const quat r0 = engine::AngleAxis(40.f, vec3(0.f, 1.f, 0.f));
  local.SetLocalPosition(p0);
  local.SetLocalRotation(r0);
  int done = 0;
  TweenUtilities::DoGunRecoilLocal(local, 20.f, 0.3f, 1.f, Count(done));
  Advance(0.4f);
  // The kick peaks at 0.4 of the duration with z at 2 - 0.3 = 1.7. It runs along the parent's z
  // axis, not the gun's own, which is turned by 40 degrees.
  ExpectVecNear(local.LocalPosition(), p0 - vec3(0.f, 0.f, 0.3f));
  // The tilt is multiplied on the right of r0, so it turns about the gun's own x axis.
  EXPECT_TRUE(SameRotation(local.LocalRotation(), r0 * engine::AngleAxis(-20.f, vec3(1.f, 0.f, 0.f))));
  Advance(0.6f + kStep);
  // Exact equality, since a small error left after each shot would add up over many.
  EXPECT_EQ(local.LocalPosition(), p0);
  EXPECT_EQ(local.LocalRotation(), r0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenPresets, RewardedButtonLoopWaitsSwellsWigglesAndKeepsGoing) {
  auto* rect = object->AddComponent<engine::ui::UIRect>();
  target.SetLocalScale(vec3(1.f));
  const tw::Sequence loop = TweenUtilities::CreateRewardedButtonSequence(*rect);
  // The length of a single pass, not of the endless loop.
  EXPECT_NEAR(loop.Duration(false), 2.9f, 1e-4f);
  Advance(1.f);
  ExpectVecNear(target.LocalScale(), vec3(1.f));  // the first second only waits
  Advance(0.25f);
  // From here the checkpoints fall at 1.25, 1.3, 1.4, 1.65 and 1.9 seconds: swollen to 1.1, tilted
  // to -8 degrees, tilted to 8, upright, and back to scale 1.
  ExpectVecNear(target.LocalScale(), vec3(1.1f));
  Advance(0.05f);
  EXPECT_TRUE(SameRotation(target.LocalRotation(), engine::Euler(0.f, 0.f, -8.f)));
  Advance(0.1f);
  EXPECT_TRUE(SameRotation(target.LocalRotation(), engine::Euler(0.f, 0.f, 8.f)));
  Advance(0.25f);
  EXPECT_TRUE(SameRotation(target.LocalRotation(), engine::Identity()));
  Advance(0.25f);
  ExpectVecNear(target.LocalScale(), vec3(1.f));
  Advance(1.25f);  // into the second loop's wait
  // 1.9 + 1.25 = 3.15 seconds, which is 0.25 into the second pass of 2.9.
  EXPECT_EQ(loop.CompletedLoops(), 1);
  EXPECT_TRUE(TweenUtilities::IsActiveAndPlaying(loop));
  // Pause is called on a copy because loop is const. A paused sequence still counts as active.
  tw::Sequence(loop).Pause();
  EXPECT_TRUE(loop.IsActive());
}

// Every preset, destroyed with its object half way: no callback ever, and the sequence is gone.
TEST_F(TweenPresets, EveryPresetDiesQuietlyWithItsObject) {
  using Builder = std::function<tw::Sequence(engine::Transform&, std::function<void()>)>;
  const std::vector<std::pair<std::string, Builder>> presets = {
      {"hover", [](engine::Transform& t, auto cb) { return TweenUtilities::DoHover(t, 1.f, 1.f, cb); }},
      {"hover and turn", [](engine::Transform& t, auto cb) { return TweenUtilities::DoHoverAndTurn(t, 1.f, 1.f, cb); }},
      {"appear", [](engine::Transform& t, auto cb) { return TweenUtilities::DoAppear(t, 1.f, 1.f, cb); }},
      {"disappear", [](engine::Transform& t, auto cb) { return TweenUtilities::DoDisappear(t, 1.f, cb); }},
      {"positive", [](engine::Transform& t, auto cb) { return TweenUtilities::DoPositiveFeedbackWithSize(t, 1.f, cb); }},
      {"negative",
       [](engine::Transform& t, auto cb) { return TweenUtilities::DoNegativeFeedbackWithSize(t, 1.f, 0.5f, 10, cb); }},
      {"recoil", [](engine::Transform& t, auto cb) { return TweenUtilities::DoGunRecoilLocal(t, 10.f, 0.2f, 1.f, cb); }},
      {"rewarded button",
       [](engine::Transform& t, auto cb) {
         // This preset takes no callback, so one is attached for the end of each loop. It also
         // works on a UIRect, which the bare object lacks and gets here.
         return TweenUtilities::CreateRewardedButtonSequence(*t.sceneObject().AddComponent<engine::ui::UIRect>())
             .OnStepComplete(cb);
       }},
  };
  for (const auto& [name, build] : presets) {
    SCOPED_TRACE(name);
    engine::SceneObject* doomed = scene.CreateObject(name);
    // Declared inside the loop, so each preset counts from zero.
    int calls = 0;
    const tw::Sequence sequence = build(doomed->transform(), Count(calls));
      // Half a second comes before any callback is due: the other presets run for 1 second and the
      // button loop for 2.9.
      Advance(0.5f);
    scene.Destroy(doomed);
    // Long enough for even the 2.9 second loop to have reported, had it survived its object.
    Advance(4.f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(calls, 0);
  }
}

}  // namespace
