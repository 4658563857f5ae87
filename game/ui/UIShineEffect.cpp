/*
 * Advances a timer while shining and writes the matching band position into the image's material.
 */
#include "game/ui/UIShineEffect.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void UIShineEffect::Initialize() {
  if (_isInitialized) return;
  _shineLocationParameterID = engine::PropertyId("_ShineLocation");
  if (referenceShineMaterial) {
    _spriteMaterial = referenceShineMaterial->Copy();
    if (engine::ui::Image* image = referenceImage.Get()) image->material = _spriteMaterial;
  }
  // Update divides by this speed, and its _isInitialized check keeps that from happening while the
  // speed is still 0.
  _shineSpeed = 0.4f;
  _isInitialized = true;
}

void UIShineEffect::Update() {
  // The UI has no masks, so there is no masking to recalculate here.
  if (!_shine || !_isInitialized) return;
  // At speed 0.4 the limit is 1 / 0.4 = 2.5 s. The last step may overshoot it, hence the clamp to
  // 1; the next frame only resets the timer.
  if (_timer < 1.f / _shineSpeed) {
    _timer += engine::Time::DeltaTime();
    _shinePositon = std::clamp(_timer * _shineSpeed, 0.f, 1.f);
    if (_spriteMaterial) _spriteMaterial->SetFloat(_shineLocationParameterID, _shinePositon);
  } else {
    _timer = 0.f;
  }
}

}  // namespace game
