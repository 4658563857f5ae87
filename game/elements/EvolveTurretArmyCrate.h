#pragma once
// EvolveTurretArmyCrate: one crate in the column guarding an evolve turret. Deflected shots hit its
// trigger box and take its health; the remaining health shows, rounded up, on its front face. At zero
// health it raises OnDestructed once, shatters into its fragment effect and removes itself.
//
// - At creation it captures its local position, its mesh renderer (on itself or a child) and the 3D
//   text among its children.
// - Initialize(health, evolveValue): health set, trigger box fitted to the renderer's local bounds
//   (1.2 times as wide, at most BOX_COLLIDER_MAX_Y_SCALE high, standing on the crate's origin),
//   the text placed just in front of the -z face.
// - SetActive(bool): only an active crate's box takes hits (the turret keeps the front one active).
// - A hit hops the crate up and back (hitFeedbackTweenerYJumpValue, two linear legs of
//   hitFeedbackTweenerDuration), then puts it back where it was captured.
// - Its HealthSystem raises OnBecomeDead on every hit at zero; the crate switches its box off and
//   answers only the first, so a crate dies once and pays once.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Text3D;
}  // namespace engine

namespace game {

class EvolveTurretArmyCrateFrags;
class HealthSystem;

class EvolveTurretArmyCrate final : public engine::Component, public IProjectileHitTarget {
 public:
  static constexpr float BOX_COLLIDER_MAX_Y_SCALE = 2.f;

  engine::Text3D* healthText = nullptr;
  engine::Template<EvolveTurretArmyCrateFrags> crateFragTemplate;
  float hitFeedbackTweenerYJumpValue = 0.25f;
  float hitFeedbackTweenerDuration = 0.06f;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  bool IsDestructed() const { return _isDestructed; }
  float EvolveValue() const { return _evolveValue; }
  engine::MeshRenderer* MeshRenderer() const { return _meshRenderer; }
  engine::BoxCollider* BoxCollider() const { return _boxCollider; }
  HealthSystem* GetHealthSystem();

  void Initialize(float health, float evolveValue);
  void SetActive(bool isActive);

  ProjectileHitTargetKind HitTargetKind() const override { return ProjectileHitTargetKind::ArmyCrate; }
  void OnProjectileHit(const engine::vec3& projectilePosition, float damage) override;

  engine::Event<EvolveTurretArmyCrate&> OnDestructed;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void HealthSystem_OnHealthDecreased(float currentHealth);
  void HealthSystem_OnBecomeDead();
  void ShowHealth(float health);
  void Shatter();

  bool _isInitialized = false;
  bool _isActive = false;
  bool _isDestructed = false;
  float _evolveValue = 0.f;
  HealthSystem* _healthSystem = nullptr;
  engine::MeshRenderer* _meshRenderer = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
  engine::tween::Tween _hitFeedbackTweener;
  engine::vec3 _origLocalPosition{0.f};
  engine::Subscription _healthDecreasedSubscription;
  engine::Subscription _deadSubscription;
};

}  // namespace game
