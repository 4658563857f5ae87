#pragma once
// NoThanksButton: a decline button that fades in late, so a player does not skip an offer by
// reflex. PlayFadeIn() hides its parent group (alpha 0, dead to the pointer) and then, over game
// time, waits fadeInDelay seconds and fades it in over fadeInDuration seconds; it can be pressed
// only once fully shown. With playFadeInOnEnable each enabling plays the fade.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"

namespace game {

class NoThanksButton final : public engine::Component {
 public:
  engine::Ref<engine::ui::UIGroup> parentCanvasGroup;
  bool playFadeInOnEnable = false;
  float fadeInDelay = 1.f;
  float fadeInDuration = 1.f;

  bool IsFading() const { return _isFadeInAnimationActive; }
  engine::ui::Button* Button();
  void PlayFadeIn();

  void OnCreate() override;
  void OnEnabled() override;
  void Update() override;

 private:
  engine::ui::Button* _button = nullptr;
  bool _isFadeInAnimationActive = false;
  double _fadeInAnimationStartTime = 0.0;
};

}  // namespace game
