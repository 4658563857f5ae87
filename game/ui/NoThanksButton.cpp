/*
 * PlayFadeIn only records a start time; Update computes the alpha from the time elapsed and stops
 * itself at the end.
 */
#include "game/ui/NoThanksButton.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {

engine::ui::Button* NoThanksButton::Button() {
  if (!_button) _button = sceneObject().GetComponent<engine::ui::Button>();
  return _button;
}

void NoThanksButton::OnCreate() {
  // With a zero duration the group keeps its own alpha and stays usable until a fade is played.
  if (fadeInDuration > std::numeric_limits<float>::denorm_min())
    if (auto* group = parentCanvasGroup.Get()) {
      group->alpha = 0.f;
      group->interactable = false;
    }
}

void NoThanksButton::OnEnabled() {
  if (playFadeInOnEnable) PlayFadeIn();
}

void NoThanksButton::PlayFadeIn() {
  if (auto* group = parentCanvasGroup.Get()) {
    group->alpha = 0.f;
    group->interactable = false;
  }
  _isFadeInAnimationActive = true;
  _fadeInAnimationStartTime = engine::Time::GameTime();
}

void NoThanksButton::Update() {
  if (!_isFadeInAnimationActive) return;
  // Keeps the division below defined when the duration is zero.
  const float duration = std::max(fadeInDuration, std::numeric_limits<float>::denorm_min());
  // Negative during the delay, which clamps to alpha 0. With the default 1 s and 1 s, 0.5 s gives
  // -0.5, 1.5 s gives 0.5, and at 2 s the group becomes interactable.
  const float t = static_cast<float>(engine::Time::GameTime() - _fadeInAnimationStartTime - fadeInDelay) / duration;
  auto* group = parentCanvasGroup.Get();
  if (group) group->alpha = std::clamp(t, 0.f, 1.f);
  if (t >= 1.f) {
    if (group) group->interactable = true;
    _isFadeInAnimationActive = false;
  }
}

}  // namespace game
