/*
 * Counts down one sword's deflections, keeps its badge up to date and moves it smoothly toward a
 * target position. Initialize must come first: it reads the glide speed, and Update returns early
 * without it. SetTargetWorldPosition normally just stores the goal, and later Update calls close
 * the gap.
 */
#include "game/player/guns/GunDataVisual.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/GameConfigs.h"

namespace game {

void GunDataVisual::Initialize(int level, int maxDeflectCount) {
  _maxDeflectCount = maxDeflectCount;
  _remainingDeflectCount = maxDeflectCount;
  _level = level;
  _lerpSpeed = GameConfigs::Instance().SwordLerpSpeed;
  if (badgeDeflectText) badgeDeflectText->text = std::to_string(maxDeflectCount);
  _isInitialized = true;
}

void GunDataVisual::SetActiveState(bool isActive) {
  _activelyUsing = isActive;
  if (badgeObject) badgeObject->SetActive(!isActive);
  if (!isActive) _remainingDeflectCount = _maxDeflectCount;
}

void GunDataVisual::DecreaseDeflectCount(int count) {
  // Expiry is judged on the unclamped remainder: 3 left minus 5 gives -2, so 0 is stored and
  // OnGunExpired is raised.
  const int left = _remainingDeflectCount - count;
  _remainingDeflectCount = std::max(0, left);
  if (left <= 0) OnGunExpired.Invoke(*this);
}

void GunDataVisual::SetBadgeDamageText(int damage) {
  if (badgeDamageText) badgeDamageText->text = std::to_string(damage);
}

void GunDataVisual::PlayRevealScaleTweener(float targetLocalScale) {
  transform().SetLocalScale(engine::vec3(0.f));
  _revealTween = engine::tween::Scale(transform(), targetLocalScale, revealScaleDuration)
                     .SetEase(engine::Ease::OutBack)
                     .SetLink(&sceneObject());
}

void GunDataVisual::StopRevealScaleTweener() { _revealTween.Kill(); }

void GunDataVisual::SetTargetWorldPosition(const engine::vec3& position, bool instant) {
  _targetWorldPos = position;
  if (instant) transform().SetPosition(position);
}

void GunDataVisual::Update() {
  if (!_isInitialized) return;
  // The fraction of the remaining gap covered this frame: speed 10 and a 0.02 s frame cover 20% of
  // it. Capping at 1 keeps a long frame from overshooting the target.
  const float t = std::clamp(_lerpSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
  const engine::vec3 position = transform().Position();
  transform().SetPosition(position + (_targetWorldPos - position) * t);
}

void GunDataVisual::OnDestroyed() { OnGunExpired.Clear(); }

}  // namespace game
