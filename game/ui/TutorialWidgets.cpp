/*
 * Builds the two looping hand animations as tween sequences. OnEnabled resets the images and
 * starts an endless sequence, and OnDisabled kills it. The sequences move and scale the hand but
 * never position the tap mark; AfterUpdate copies the hand's position to it.
 */
#include "game/ui/TutorialWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace tw = engine::tween;
using engine::Ease;

namespace {

// The getter and setter hold a reference to the image, so the image must outlive the tween; the
// link ties the tween to the image's own object.
tw::Tween FadeImage(engine::ui::Image& image, float alpha, float duration) {
  return tw::ToAlpha([&image] { return image.Color(); }, [&image](engine::vec4 c) { image.SetColor(c); }, alpha,
                     duration)
      .SetLink(&image.sceneObject());
}

void SetAlpha(engine::ui::Image& image, float alpha) { image.SetAlpha(alpha); }

void FollowHand(engine::ui::Image* hand, engine::ui::Image* tap) {
  // Copies local coordinates, so the mark lies on the hand only if both have the same parent
  // space.
  if (hand && tap) tap->transform().SetLocalPosition(hand->transform().LocalPosition());
}

}  // namespace

void TutorialDragDropWidget::OnEnabled() {
  engine::ui::Image* hand = handImage.Get();
  engine::ui::Image* tap = tapImage.Get();
  if (!hand || !tap) return;
  // A kill can stop the loop at any step, so position, scale and alpha are put back before a new
  // loop is built.
  for (engine::ui::Image* image : {hand, tap}) {
    image->transform().SetLocalPosition(engine::vec3(0.f));
    image->transform().SetLocalScale(engine::vec3(1.f));
    SetAlpha(*image, 0.f);
  }
  // Read once per enable, so a target that moves later is not followed until the widget is enabled
  // again. With no target the hand goes to the origin, which means it presses and lets go in
  // place.
  const engine::vec3 target = dropTarget.Get() ? dropTarget->transform().LocalPosition() : engine::vec3(0.f);
  // Joined fades run alongside the scale before them and add no time. With the default fields one
  // pass lasts 0.175 + 0.25 + 0.075 + 0.5 + 0.075 + 0.25 + 0.175 = 1.5 s. The first callback does
  // not move the hand; its return to the origin comes from the Restart loop type.
  _tutorialSequence =
      tw::NewSequence()
          .AppendCallback([hand, tap] {
            SetAlpha(*hand, 1.f);
            SetAlpha(*tap, 0.f);
            tap->transform().SetLocalScale(engine::vec3(1.f));
          })
          .AppendInterval(pauseTime * 0.35f)
          .Append(tw::Scale(hand->transform(), 0.8f, tapAnimationTime).SetEase(Ease::InCubic))
          .Join(FadeImage(*tap, 1.f, tapAnimationTime).SetEase(Ease::InCubic))
          .AppendInterval(pauseTime * 0.15f)
          .Append(tw::MoveLocal(hand->transform(), target, moveAnimationTime).SetEase(Ease::OutSine))
          .AppendInterval(pauseTime * 0.15f)
          .Append(tw::Scale(hand->transform(), 1.f, tapAnimationTime).SetEase(Ease::InCubic))
          .Join(FadeImage(*tap, 0.f, tapAnimationTime).SetEase(Ease::InCubic))
          .AppendInterval(pauseTime * 0.35f)
          .SetLoops(-1, engine::tween::LoopType::Restart)
          .SetLink(&sceneObject());
}

void TutorialDragDropWidget::OnDisabled() { _tutorialSequence.Kill(); }

void TutorialDragDropWidget::AfterUpdate() { FollowHand(handImage.Get(), tapImage.Get()); }

void TutorialTapWidget::OnEnabled() {
  engine::ui::Image* hand = handImage.Get();
  engine::ui::Image* tap = tapImage.Get();
  if (!hand || !tap) return;
  // Unlike the drag widget, this one leaves the hand's position and alpha alone, so it taps
  // wherever the scene placed it.
  hand->transform().SetLocalScale(engine::vec3(1.f));
  tap->transform().SetLocalScale(engine::vec3(1.f));
  SetAlpha(*tap, 0.f);
  // Press and release take half of animationTime each: with the defaults a pass is 0.25 s of pause
  // plus two halves of 0.25 s, 0.75 s in all.
  const float half = animationTime * 0.5f;
  _tutorialSequence =
      tw::NewSequence()
          .AppendCallback([tap] {
            // The previous pass left the mark at twice its size, so it is shrunk while invisible,
            // before the next flash.
            SetAlpha(*tap, 0.f);
            tap->transform().SetLocalScale(engine::vec3(1.f));
          })
          .AppendInterval(pauseTime)
          .Append(tw::Scale(hand->transform(), 0.8f, half))
          .AppendCallback([tap] { SetAlpha(*tap, 1.f); })
          .Append(FadeImage(*tap, 0.f, half).SetEase(Ease::InCubic))
          .Join(tw::Scale(tap->transform(), 2.f, half))
          .Join(tw::Scale(hand->transform(), 1.f, half))
          .SetLoops(-1, engine::tween::LoopType::Restart)
          .SetLink(&sceneObject());
}

void TutorialTapWidget::OnDisabled() { _tutorialSequence.Kill(); }

void TutorialTapWidget::AfterUpdate() { FollowHand(handImage.Get(), tapImage.Get()); }

}  // namespace game
