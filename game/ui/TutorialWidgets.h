#pragma once
// The looping hand animations that teach the controls. Both play while their object is enabled
// and stop (the loop is killed) when it is disabled; after each frame's updates the tap mark sits
// where the hand is.
//
// TutorialDragDropWidget: the hand presses (shrinks to 0.8 while the tap mark fades in), drags to
// dropTarget, lets go (grows back while the mark fades out) and starts again from the origin, with
// pauses of pauseTime x 0.35, 0.15, 0.15 and 0.35 between the steps.
// TutorialTapWidget: the hand taps (shrinks to 0.8 over animationTime / 2), the mark flashes and
// fades out while growing to twice its size and the hand grows back, after a pause of pauseTime.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace game {

class TutorialDragDropWidget final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> handImage;
  engine::Ref<engine::ui::Image> tapImage;
  engine::Ref<engine::ui::UIRect> dropTarget;
  float pauseTime = 0.5f;
  float tapAnimationTime = 0.25f;
  float moveAnimationTime = 0.5f;

  void OnEnabled() override;
  void OnDisabled() override;
  void AfterUpdate() override;

 private:
  engine::tween::Sequence _tutorialSequence;
};

class TutorialTapWidget final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> handImage;
  engine::Ref<engine::ui::Image> tapImage;
  float pauseTime = 0.25f;
  float animationTime = 0.5f;

  void OnEnabled() override;
  void OnDisabled() override;
  void AfterUpdate() override;

 private:
  engine::tween::Sequence _tutorialSequence;
};

}  // namespace game
