#pragma once
// TweenUtilities: ready-made sequences over engine::tween for hovering, appearing, disappearing,
// squash feedback, gun recoil and the attention loop of rewarded-advertisement buttons.
//
// Each builder makes one sequence on the transform, linked to the transform's object (it dies
// quietly with it: no callback after the object is gone), auto-killed when it completes (all but
// the looping button sequence, which the caller pauses and resumes), and returns it so the caller
// can stop it. Callbacks may be empty. Every sequence plays from the next tween phase.
// - DoHover / DoHoverAndTurn: moved down by half the distance first, then loop forever between
//   there and half the distance above the start; onLoopComplete after every loop.
// - DoGunRecoilLocal: kicks back along the local forward axis (0, 0, 1) of the parent's space and
//   tips up about the right axis, then returns exactly to where it was.
#include <functional>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class UIRect;
}

namespace game {

class TweenUtilities {
 public:
  static bool IsActiveAndPlaying(const engine::tween::TweenHandle& tweener) {
    return tweener.IsActive() && tweener.IsPlaying();
  }

  static engine::tween::Sequence DoHover(engine::Transform& target, float hoverDistance, float duration,
                                         std::function<void()> onLoopComplete = {});
  static engine::tween::Sequence DoHoverAndTurn(engine::Transform& target, float hoverDistance, float duration,
                                                std::function<void()> onLoopComplete = {});
  static engine::tween::Sequence DoAppear(engine::Transform& target, float targetSize, float duration,
                                          std::function<void()> onComplete = {});
  static engine::tween::Sequence DoDisappear(engine::Transform& target, float duration,
                                             std::function<void()> onComplete = {});
  static engine::tween::Sequence DoPositiveFeedbackWithSize(engine::Transform& target, float duration,
                                                            std::function<void()> onComplete = {});
  static engine::tween::Sequence DoNegativeFeedbackWithSize(engine::Transform& target, float duration,
                                                            float strength, int vibrato,
                                                            std::function<void()> onComplete = {});
  static engine::tween::Sequence DoGunRecoilLocal(engine::Transform& target, float recoilAngle, float recoilDistance,
                                                  float duration, std::function<void()> onComplete = {});
  static engine::tween::Sequence CreateRewardedButtonSequence(engine::ui::UIRect& rectTransform);
};

}  // namespace game
