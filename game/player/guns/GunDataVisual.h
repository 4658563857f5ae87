#pragma once
// GunDataVisual: the sword object of one gun level.
//
// - Initialize(level, maxDeflectCount): full deflect count, badge deflect text, lerp speed from
//   GameConfigs::SwordLerpSpeed.
// - SetActiveState(true) while the player holds it; the badge shows exactly while it is not held,
//   and putting it away refills its deflections.
// - DecreaseDeflectCount(n): never below 0; OnGunExpired(this) when n uses up what was left.
// - PlayRevealScaleTweener(scale) grows the sword from nothing to `scale`; StopRevealScaleTweener()
//   stops that growth where it is (a sword taken into the hand gets its own scale there).
// - Each frame (initialized): glides toward the target position by SwordLerpSpeed x frame time.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/player/guns/Skills.h"

namespace game {

class GunDataVisual final : public engine::Component {
 public:
  engine::ui::SpriteId visualIcon;
  Skills skill = Skills::None;
  engine::SceneObject* badgeObject = nullptr;  // children of the sword (or null)
  engine::Text3D* badgeDeflectText = nullptr;
  engine::Text3D* badgeDamageText = nullptr;
  float revealScaleDuration = 0.25f;

  bool IsInitialized() const { return _isInitialized; }
  int Level() const { return _level; }
  bool ActivelyUsing() const { return _activelyUsing; }
  int RemainingDeflectCount() const { return _remainingDeflectCount; }
  int MaxDeflectCount() const { return _maxDeflectCount; }
  const engine::vec3& TargetWorldPosition() const { return _targetWorldPos; }

  void Initialize(int level, int maxDeflectCount);
  void SetActiveState(bool isActive);
  void DecreaseDeflectCount(int count);
  void SetBadgeDamageText(int damage);
  void PlayRevealScaleTweener(float targetLocalScale);
  void StopRevealScaleTweener();
  void SetTargetWorldPosition(const engine::vec3& position, bool instant);

  engine::Event<GunDataVisual&> OnGunExpired;

  void Update() override;
  void OnDestroyed() override;

 private:
  bool _isInitialized = false;
  int _level = 0;
  bool _activelyUsing = false;
  int _remainingDeflectCount = 0;
  int _maxDeflectCount = 0;
  engine::vec3 _targetWorldPos{0.f};
  float _lerpSpeed = 0.f;
  engine::tween::Tween _revealTween;
};

}  // namespace game
