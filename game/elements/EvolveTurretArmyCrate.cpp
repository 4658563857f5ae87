/*
 * Handles a crate from setup to its removal. A hit enters through OnProjectileHit and goes to the
 * health system, which answers with one of two events: a decrease updates the number and starts
 * the hop, a death announces the crate, shatters it and destroys the object. Initialize must have
 * run for hits to have these effects, since it makes the subscriptions. The active and destructed
 * flags together decide whether the trigger box is on.
 */
#include "game/elements/EvolveTurretArmyCrate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/elements/EvolveTurretArmyCrateFrags.h"
#include "game/elements/HealthSystem.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CameraController.h"
#include "game/utilities/TweenUtilities.h"

namespace game {

void EvolveTurretArmyCrate::OnCreate() {
  _origLocalPosition = transform().LocalPosition();
  // A text assigned beforehand is kept; the children are searched only when there is none.
  if (!healthText) healthText = GetComponentInChildren<engine::Text3D>(true);
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (!_meshRenderer) _meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
}

// Finds the component or adds one on first need, so Initialize and OnProjectileHit work on the
// same health.
HealthSystem* EvolveTurretArmyCrate::GetHealthSystem() {
  if (!_healthSystem) _healthSystem = GetComponent<HealthSystem>();
  if (!_healthSystem) _healthSystem = sceneObject().AddComponent<HealthSystem>();
  return _healthSystem;
}

void EvolveTurretArmyCrate::Initialize(float health, float evolveValue) {
  HealthSystem* healthSystem = GetHealthSystem();
  healthSystem->Initialize(health);
  _healthDecreasedSubscription =
      healthSystem->OnHealthDecreased.Subscribe([this](float current, float) { HealthSystem_OnHealthDecreased(current); });
  _deadSubscription = healthSystem->OnBecomeDead.Subscribe([this] { HealthSystem_OnBecomeDead(); });

  _boxCollider = GetComponent<engine::BoxCollider>();
  if (!_boxCollider) _boxCollider = sceneObject().AddComponent<engine::BoxCollider>();
  _boxCollider->isTrigger = true;
  // Without a renderer, a fixed box centred half a unit above the origin stands in, so the crate
  // can still be hit.
  const engine::Bounds bounds = _meshRenderer ? _meshRenderer->LocalBounds() : engine::Bounds{{0.f, 0.5f, 0.f}, {0.5f, 0.5f, 0.5f}};
  const engine::vec3 size = bounds.Size();
  // A mesh measuring 1 by 3 by 1 gets a box of 1.2 by 2 by 1. Its centre is then at y = 1, half
  // the capped height, which keeps the bottom at y = 0.
  _boxCollider->size = engine::vec3(size.x * 1.2f, std::min(size.y, BOX_COLLIDER_MAX_Y_SCALE), size.z);
  _boxCollider->center = engine::vec3(bounds.center.x, _boxCollider->size.y * 0.5f, bounds.center.z);
  // SetActive may have been called before the box existed; the stored flag is applied here.
  _boxCollider->SetEnabled(_isActive);

  if (healthText)
    healthText->transform().SetLocalPosition(bounds.center + engine::vec3(0.f, 0.f, -(bounds.extents.z + 0.01f)));
  ShowHealth(health);
  _evolveValue = evolveValue;
  _isInitialized = true;
}

void EvolveTurretArmyCrate::SetActive(bool isActive) {
  _isActive = isActive;
  // A broken crate stays unhittable even if it is activated again.
  if (_boxCollider) _boxCollider->SetEnabled(isActive && !_isDestructed);
}

void EvolveTurretArmyCrate::OnProjectileHit(const engine::vec3&, float damage) {
  // Checked here as well as through the box, so a hit reported after the box went off does no
  // damage.
  if (_isActive && !_isDestructed) GetHealthSystem()->TakeDamage(damage);
}

void EvolveTurretArmyCrate::ShowHealth(float health) {
  // Rounding up shows 0.2 health as 1, so 0 appears only when nothing is left.
  if (healthText) healthText->text = std::to_string(static_cast<long long>(std::ceil(health)));
}

void EvolveTurretArmyCrate::HealthSystem_OnHealthDecreased(float currentHealth) {
  ShowHealth(currentHealth);
  // A running hop is killed before the new one reads the current height, so two tweens never drive
  // y at once.
  if (TweenUtilities::IsActiveAndPlaying(_hitFeedbackTweener)) _hitFeedbackTweener.Kill(true);
  // The target is an absolute world height. With the defaults the crate rises 0.25 and returns,
  // 0.06 seconds each way; the completion step then restores the captured local position, which
  // removes any drift.
  _hitFeedbackTweener = engine::tween::MoveY(transform(), transform().Position().y + hitFeedbackTweenerYJumpValue,
                                             hitFeedbackTweenerDuration)
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(2, engine::tween::LoopType::Yoyo)
                            .SetAutoKill(true)
                            .SetLink(&sceneObject())
                            .OnComplete([this] { transform().SetLocalPosition(_origLocalPosition); });
}

void EvolveTurretArmyCrate::HealthSystem_OnBecomeDead() {
  if (_isDestructed) return;  // the health system repeats its death on every later hit
  // Set before the event is raised, so a further death report during the callbacks returns at the
  // check above.
  _isDestructed = true;
  if (_boxCollider) _boxCollider->SetEnabled(false);
  // The fatal hit raises no decrease event, so the number is brought to zero here.
  ShowHealth(0.f);
  OnDestructed.Invoke(*this);
  AudioManager::PlaySound(SoundID::Break, true, 1.f, false);
  CameraController::ShakeGameCamera(CameraShakeId::Bump);
  Shatter();
  // Comes last because the subscribers and Shatter still read this crate.
  scene().Destroy(&sceneObject());
}

void EvolveTurretArmyCrate::Shatter() {
  if (!crateFragTemplate) return;
  // The fragments go under the crate's parent; as children of the crate they would be destroyed
  // along with it.
  engine::Transform* parent = transform().Parent();
  EvolveTurretArmyCrateFrags* frags = engine::Spawn(crateFragTemplate, parent ? &parent->sceneObject() : nullptr);
  if (!frags) return;
  frags->transform().SetPosition(transform().Position());
  frags->transform().SetRotation(transform().Rotation());
  frags->Initialize(_meshRenderer ? _meshRenderer->SharedMaterial() : nullptr);
  engine::vec3 centre = _meshRenderer ? _meshRenderer->WorldBounds().center : transform().Position();
  // Shifts the blast point at random in x and y, so crates do not all break apart alike; z stays
  // on the centre.
  const engine::vec2 offset = engine::Random::Global().InsideUnitCircle() * engine::Random::Global().Value();
  centre += engine::vec3(offset.x, offset.y, 0.f);
  frags->Explode(centre);
}

void EvolveTurretArmyCrate::OnDestroyed() {
  OnDestructed.Clear();
  _healthDecreasedSubscription.Reset();
  _deadSubscription.Reset();
}

}  // namespace game
