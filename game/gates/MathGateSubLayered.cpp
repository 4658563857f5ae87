/*
 * Puts a pool of health in front of the sub gate's number. While health and a layer container are
 * present, a hit goes to the container first, and the part beyond the health passes to the base
 * class; otherwise the whole hit does. The health bar follows by sliding its fill image.
 */
#include "game/gates/MathGateSubLayered.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameConfigs.h"
#include "game/gates/MathGateLayerObjectContainer.h"

namespace game {

namespace tween = engine::tween;

void MathGateSubLayered::Initialize(float roadDistance) {
  MathGateSub::Initialize(roadDistance);
  const float maxHealth = GameConfigs::Instance().MathGateLayeredMaxHealth;
  // The inner max keeps the clamp's bounds in order if the configured maximum is negative.
  _currentHealth = std::clamp(health, 0.f, std::max(0.f, maxHealth));
  if (mineContainerTemplate) {
    // In the sub gate's own frame: on a turned road piece the slabs stand across the gate's face.
    _activeLayerObjectContainer =
        engine::Spawn(mineContainerTemplate, &sceneObject(), transform().Position(), transform().Rotation());
    if (_activeLayerObjectContainer) _activeLayerObjectContainer->Initialize(maxHealth, _currentHealth);
  }
  if (auto* rect = fillImage ? fillImage->GetComponent<engine::ui::UIRect>() : nullptr) {
    // The resting position is read before the first SetProgressBar call, since later positions are
    // measured from it.
    _healthBarStartPosX = rect->anchoredPosition.x;
    _healthBarLength = std::fabs(rect->sizeDelta.x);
  }
  SetProgressBar(0.f);
}

void MathGateSubLayered::IncreaseGateValue(float inputValue) {
  if (_currentHealth > std::numeric_limits<float>::denorm_min() && _activeLayerObjectContainer) {
    float h = _currentHealth;
    float remaining = 0.f;
    _activeLayerObjectContainer->RemoveLayers(inputValue, h, remaining);
    // Compared with the health from before the hit, so _currentHealth is overwritten only
    // afterwards: a hit of 50 on 30 health passes 20 to the number.
    if (inputValue > _currentHealth) MathGateSub::IncreaseGateValue(inputValue - _currentHealth);
    _currentHealth = h;
    if (health > 0.f) SetProgressBar((health - h) / health);
    return;
  }
  MathGateSub::IncreaseGateValue(inputValue);
}

void MathGateSubLayered::SetProgressBar(float progress) {
  if (health <= 0.f) {
    // Nothing to break: no bar (and no division by a zero health).
    if (healthBar) healthBar->sceneObject().SetActive(false);
    return;
  }
  // Finishes the previous slide, so two tweens do not move the fill at once.
  tween::CompleteTarget(&transform());
  if (!fillImage) return;
  auto* rect = fillImage->GetComponent<engine::ui::UIRect>();
  if (!rect) return;
  // A fill 200 long resting at 0 moves to -50 at a progress of 0.25.
  const float to = _healthBarStartPosX - _healthBarLength * progress;
  // The bar is the fill image's grandparent (bar > frame > fill).
  engine::Transform* frame = fillImage->transform().Parent();
  engine::SceneObject* bar = frame && frame->Parent() ? &frame->Parent()->sceneObject() : nullptr;
  tween::To([rect] { return rect->anchoredPosition.x; }, [rect](float x) { rect->anchoredPosition.x = x; }, to, 0.2f)
      .SetTarget(&transform())
      .SetLink(&sceneObject())
      .OnComplete([bar, progress] {
        // The bar is switched off once the slide has ended, so the last movement is still seen.
        if (bar && progress >= 1.f) bar->SetActive(false);
      });
}

}  // namespace game
