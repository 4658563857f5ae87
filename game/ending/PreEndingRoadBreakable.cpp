/*
 * Wears a block down hit by hit and hands over its money pile when the health runs out. Initialize
 * must come first: it records the full-health heights and sets the health, which starts at zero
 * and would make TakeDamage ignore the hit. A hit that counts replaces the running fall tween,
 * found through the id that TakeDamage and DestroyBreakable share. The killing hit also frees the
 * pile and the effect before the block goes.
 */
#include "game/ending/PreEndingRoadBreakable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/elements/Turret.h"
#include "game/ending/PreEndingRoadCollectable.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CameraController.h"

namespace game {

namespace tw = engine::tween;

namespace {
constexpr float kFallDuration = 0.15f;
constexpr float kPileGrowDuration = 0.5f;
constexpr float kTriggerExtraWidth = 0.3f;
}  // namespace

// The instance id keeps one block from killing another block's fall tween.
engine::tween::TweenId PreEndingRoadBreakable::FallTweenId() const {
  return engine::tween::TweenId(std::to_string(sceneObject().InstanceId()) + std::string(TweenerIdKey));
}

void PreEndingRoadBreakable::Initialize(int health, float moneyReward) {
  if (!turret) engine::LogError(engine::Str("pre-ending block '", sceneObject().Name(), "' has no turret"));
  _turretStartupLocalHeight = turret ? turret->transform().LocalPosition().y : 0.f;
  _currentHealth = _maxHealth = health;
  _moneyReward = moneyReward;
  if (turret) {
    turret->Initialize();
    turret->SetActiveState(true);
  }
  AddTriggerIfMissing();
  if (healthText) healthText->text = std::to_string(_currentHealth);
  if (finishRoadCollectable) {
    finishRoadCollectable->Initialize(moneyReward);
    finishRoadCollectable->SetActiveState(false);
    finishRoadCollectable->transform().SetLocalScale(engine::vec3(0.f));
  }
  _rendererBoundingBoxHeight = breakableRenderer ? breakableRenderer->WorldBounds().Size().y : 0.f;
  _isInitialized = true;
}

void PreEndingRoadBreakable::AddTriggerIfMissing() {
  if (GetComponent<engine::BoxCollider>()) return;
  auto* box = sceneObject().AddComponent<engine::BoxCollider>();
  // The centre sits at half the height, so the box stands on the block's origin. A block 1 wide
  // gets a trigger 1.3 wide, 0.15 over on each side.
  box->center = engine::vec3(0.f, objectHeight * 0.5f, 0.f);
  box->size = engine::vec3(objectWidth + kTriggerExtraWidth, objectHeight, objectLength);
  box->isTrigger = true;
}

void PreEndingRoadBreakable::OnProjectileHit(const engine::vec3&, float damage) {
  TakeDamage(static_cast<int>(damage));
}

void PreEndingRoadBreakable::TakeDamage(int damage) {
  if (_currentHealth <= 0) return;
  _currentHealth -= damage;
  if (healthText) healthText->text = std::to_string(_currentHealth);

  const engine::tween::TweenId id = FallTweenId();
  tw::Kill(id);
  // Targets are worked out from the full-health heights, not from the last hit, so cutting off a
  // half-finished fall loses nothing. Health 10 of 40 gives r = 0.25: a body 2 high goes to y =
  // -1.5, and a turret that started at 2 goes to 0.5. Overkill clamps to 0.
  const float r = _maxHealth > 0 ? std::clamp(static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth), 0.f, 1.f) : 0.f;
  tw::Sequence fall = tw::NewSequence();
  if (breakableRenderer)
    fall.Append(tw::MoveLocalY(breakableRenderer->transform(), _rendererBoundingBoxHeight * r - _rendererBoundingBoxHeight,
                               kFallDuration));
  if (turret) fall.Join(tw::MoveLocalY(turret->transform(), _turretStartupLocalHeight * r, kFallDuration));
  fall.SetId(id).SetLink(&sceneObject()).OnComplete([this] {
    if (_currentHealth <= 0) scene().Destroy(&sceneObject());
  });

  AudioManager::PlaySound(SoundID::ProjectileHit, true, 1.f, false);
  if (_currentHealth <= 0) DestroyBreakable();
}

void PreEndingRoadBreakable::DestroyBreakable() {
  if (_isDestroyed) return;
  _isDestroyed = true;
  if (PreEndingRoadCollectable* pile = finishRoadCollectable) {
    tw::Scale(pile->transform(), 1.f, kPileGrowDuration).SetEase(engine::Ease::OutBack).SetLink(&pile->sceneObject());
    pile->SetActiveState(true);
    // The pile moves up to the block's parent, so destroying the block does not take it along.
    engine::Transform* parent = transform().Parent();
    pile->transform().SetParent(parent, true);
  }
  if (engine::ParticleSystem* effect = destroyParticle) {
    // Detached for the same reason; with no block left to own it, the effect destroys itself when
    // it stops.
    effect->transform().SetParent(nullptr, true);
    effect->stopAction = engine::StopAction::Destroy;
    effect->Play();
  }
  AudioManager::PlaySound(SoundID::Break, true, 1.f, false);
  CameraController::ShakeGameCamera(CameraShakeId::Bump);
  tw::Kill(FallTweenId());
  // Raised before the destroy call, while listeners can still use the block.
  OnPreEndingRoadBreakableKilled.Invoke(*this);
  scene().Destroy(&sceneObject());
}

void PreEndingRoadBreakable::OnDestroyed() { OnPreEndingRoadBreakableKilled.Clear(); }

}  // namespace game
