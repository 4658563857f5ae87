/*
 * Sizes the projectile blocker from the canvas, eases the progress bar towards a stored target
 * every frame, and fades the gate out before destroying it. Callers only set the target; Update
 * moves the image, and does so only after Initialize.
 */
#include "game/elements/MiniGameEntryGate.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace game {

namespace {
constexpr float kBlockerDepth = 0.15f;
}

void MiniGameEntryGate::Initialize() {
  if (projectileBlockerBox && canvasRectTransform) {
    const engine::vec2 size = canvasRectTransform->sizeDelta;
    projectileBlockerBox->size = engine::vec3(size.x, size.y, kBlockerDepth);
    // Raised by half its height so the box stands on the local origin: a canvas 3 high gives
    // centre y 1.5, covering 0 to 3.
    projectileBlockerBox->center = engine::vec3(0.f, size.y * 0.5f, 0.f);
  }
  _isInitialized = true;
}

void MiniGameEntryGate::SetText(const std::string& text) {
  if (levelText) levelText->SetText(text);
}

void MiniGameEntryGate::UpdateProgressBarImageFillAmount(float fillAmount) {
  _fillTarget = std::clamp(fillAmount, 0.f, 1.f);
}

void MiniGameEntryGate::Update() {
  if (!_isInitialized || !progressBarImage) return;
  const float fill = progressBarImage->FillAmount();
  if (fill <= _fillTarget) {
    // Closes a share of the remaining gap: at 0.02 s per frame, 10 * 0.02 = 0.2 of it. The clamp
    // stops frames longer than 0.1 s from overshooting.
    const float t = std::clamp(_fillSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    progressBarImage->SetFillAmount(fill + (_fillTarget - fill) * t);
  } else {
    progressBarImage->SetFillAmount(_fillTarget);
  }
}

void MiniGameEntryGate::FadeOut() {
  engine::SceneObject* gate = &sceneObject();
  // The tween callbacks hold this Ref and test it on each call, since the group may be gone before
  // the fade ends.
  engine::Ref<engine::ui::UIGroup> group(canvasGroup);
  engine::tween::To([group] { return group ? group->Alpha() : 0.f; },
                    [group](float alpha) {
                      if (group) group->SetAlpha(alpha);
                    },
                    0.f, fadeOutDuration)
      .SetEase(engine::Ease::OutCubic)
      .SetLink(gate)
      .OnComplete([gate] { gate->scene().Destroy(gate); });
}

}  // namespace game
