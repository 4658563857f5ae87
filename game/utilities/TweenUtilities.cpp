/*
 * Builds tween sequences that move, turn or scale one transform and hands each back to the caller.
 * Builders that need a rest pose read it once, when called, and aim their steps at fixed values
 * derived from it. Starting one while another still runs on the same transform therefore takes the
 * half-animated pose as the new rest pose. Finite builders report through completion; the endless
 * hovers never complete, so they report per loop.
 */
#include "game/utilities/TweenUtilities.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace tw = engine::tween;
using engine::Ease;
using engine::vec3;

namespace {

const vec3 kUp(0.f, 1.f, 0.f);
const vec3 kRight(1.f, 0.f, 0.f);
const vec3 kForward(0.f, 0.f, 1.f);

// The completion lambdas below hold the target by reference, and this link is what keeps them from
// running once its object is gone.
tw::Sequence LinkedSequence(engine::Transform& target) { return tw::NewSequence().SetLink(&target.sceneObject()); }

// Calling an empty std::function throws, so lambdas that wrap an optional callback go through this
// check.
void CallIfSet(const std::function<void()>& fn) {
  if (fn) fn();
}

// Both hovers start at the bottom point: half the distance below where the target is now.
struct HoverPoints {
  vec3 bottom, top;
};
// Moves the target at once, before any tween plays. At y = 5 with distance 2 it drops to 4 and the
// points are 4 and 6. A second call made there would start from 4 and give 3 and 5.
HoverPoints StartHover(engine::Transform& target, float hoverDistance) {
  const vec3 start = target.Position();
  const HoverPoints points{start - kUp * (hoverDistance * 0.5f), start + kUp * (hoverDistance * 0.5f)};
  target.SetPosition(points.bottom);
  return points;
}

}  // namespace

tw::Sequence TweenUtilities::DoHover(engine::Transform& target, float hoverDistance, float duration,
                                     std::function<void()> onLoopComplete) {
  const HoverPoints points = StartHover(target, hoverDistance);
  // The second move ends where the first began, so restarting the loop shows no jump.
  return LinkedSequence(target)
      .Append(tw::Move(target, points.top, duration * 0.5f).SetEase(Ease::InOutSine))
      .Append(tw::Move(target, points.bottom, duration * 0.5f).SetEase(Ease::InOutSine))
      .OnStepComplete(std::move(onLoopComplete))
      .SetLoops(-1, tw::LoopType::Restart);
}

tw::Sequence TweenUtilities::DoHoverAndTurn(engine::Transform& target, float hoverDistance, float duration,
                                            std::function<void()> onLoopComplete) {
  const HoverPoints points = StartHover(target, hoverDistance);
  // With duration 2 the rise takes 0 to 1 s, the turn 0 to 2 s, and the delayed descent 1 to 2 s.
  // The full 360 degrees bring the heading back to its start for the restart.
  return LinkedSequence(target)
      .Append(tw::Move(target, points.top, duration * 0.5f).SetEase(Ease::InOutSine))
      .Join(tw::RotateBy(target, kUp, 360.f, duration, engine::Space::World))
      .Join(tw::Move(target, points.bottom, duration * 0.5f).SetEase(Ease::InOutSine).SetDelay(duration * 0.5f))
      .OnStepComplete(std::move(onLoopComplete))
      .SetLoops(-1, tw::LoopType::Restart);
}

// Grows from whatever scale the target has; a caller wanting it to appear from nothing sets scale
// 0 first. Size 2 over 1 s overshoots to 2.5 at 0.75 s, then settles at 2.
tw::Sequence TweenUtilities::DoAppear(engine::Transform& target, float targetSize, float duration,
                                      std::function<void()> onComplete) {
  return LinkedSequence(target)
      .Append(tw::Scale(target, targetSize * 1.25f, duration * 0.75f).SetEase(Ease::InCubic))
      .Append(tw::Scale(target, targetSize, duration * 0.25f).SetEase(Ease::OutSine))
      .OnComplete(std::move(onComplete));
}

tw::Sequence TweenUtilities::DoDisappear(engine::Transform& target, float duration, std::function<void()> onComplete) {
  return LinkedSequence(target)
      .Append(tw::Scale(target, target.LocalScale() * 1.3f, duration * 0.25f).SetEase(Ease::InCubic))
      .Append(tw::Scale(target, vec3(0.f), duration * 0.75f).SetEase(Ease::OutCubic))
      .OnComplete([&target, onComplete = std::move(onComplete)] {
        // The exact end scale is written before the callback, so the callback sees the final
        // state.
        target.SetLocalScale(vec3(0.f));
        CallIfSet(onComplete);
      });
}

tw::Sequence TweenUtilities::DoPositiveFeedbackWithSize(engine::Transform& target, float duration,
                                                        std::function<void()> onComplete) {
  const float startY = target.LocalScale().y;
  return LinkedSequence(target)
      .Append(tw::ScaleY(target, startY * 1.3f, duration * 0.3f).SetEase(Ease::InCubic))
      .Append(tw::ScaleY(target, startY, duration * 0.7f).SetEase(Ease::OutCubic))
      .OnComplete([&target, startY, onComplete = std::move(onComplete)] {
        // All axes take the y scale read at the start, so the target is expected to be uniformly
        // scaled.
        target.SetLocalScale(vec3(startY));
        CallIfSet(onComplete);
      });
}

tw::Sequence TweenUtilities::DoNegativeFeedbackWithSize(engine::Transform& target, float duration, float strength,
                                                        int vibrato, std::function<void()> onComplete) {
  return LinkedSequence(target)
      .Append(tw::ShakeScale(target, duration, vec3(strength), vibrato, 60.f, true))
      .OnComplete(std::move(onComplete));
}

tw::Sequence TweenUtilities::DoGunRecoilLocal(engine::Transform& target, float recoilAngle, float recoilDistance,
                                              float duration, std::function<void()> onComplete) {
  const vec3 p0 = target.LocalPosition();
  const engine::quat r0 = target.LocalRotation();
  const float kick = duration * 0.4f, back = duration * 0.6f;
  // Multiplying the kick on the right of r0 tilts about the target's own right axis, while the
  // offset from p0 stays in parent space. A duration of 0.5 gives 0.2 s of kick and 0.3 s of
  // return.
  return LinkedSequence(target)
      .Append(tw::RotateLocal(target, r0 * engine::AngleAxis(-recoilAngle, kRight), kick).SetEase(Ease::OutQuad))
      .Join(tw::MoveLocal(target, p0 - kForward * recoilDistance, kick).SetEase(Ease::OutQuad))
      .Append(tw::RotateLocal(target, r0, back).SetEase(Ease::InOutCubic))
      .Join(tw::MoveLocal(target, p0, back).SetEase(Ease::InOutCubic))
      .OnComplete([&target, p0, r0, onComplete = std::move(onComplete)] {
        target.SetLocalPosition(p0);
        target.SetLocalRotation(r0);
        CallIfSet(onComplete);
      });
}

tw::Sequence TweenUtilities::CreateRewardedButtonSequence(engine::ui::UIRect& rectTransform) {
  engine::Transform& t = rectTransform.transform();
  auto tilt = [&t](float degrees, float seconds) { return tw::RotateLocal(t, vec3(0.f, 0.f, degrees), seconds); };
  // The tilts keep one speed: 8 degrees in 0.05 s and 16 in 0.1 s are both 160 degrees per second.
  // One loop lasts 2.9 s and rests at scale 1 and zero rotation, whatever the button had before.
  return LinkedSequence(t)
      .AppendInterval(1.f)
      .Append(tw::Scale(t, 1.1f, 0.25f))
      .Append(tilt(-8.f, 0.05f))
      .Append(tilt(8.f, 0.1f))
      .Append(tilt(-8.f, 0.1f))
      .Append(tilt(8.f, 0.1f))
      .Append(tilt(0.f, 0.05f))
      .Append(tw::Scale(t, 1.f, 0.25f))
      .AppendInterval(1.f)
      .SetLoops(-1, tw::LoopType::Restart)
      .SetAutoKill(false);
}

}  // namespace game
