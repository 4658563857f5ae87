#pragma once
// Enemy: a soldier standing on the road, firing straight along its own facing while active.
//
// - Initialize() (once, by the enemy manager): health from `health` with its text, hand IK on the
//   gun's grips when all three are set, strafing when isMoving, the recoil sequence, the thrower
//   (spawn transform = the enemy, speed EnemyProjectileTravelSpeed). The enemy starts inactive.
// - SetActiveState(bool) starts or stops the shooting.
// - Strafing: an endless sequence from where it stands to the nearer end of its safe road interval
//   and back, then to the far end and back (ties go to the upper end), at moveSpeed; the strafe
//   animation is mirrored at each end.
// - A deflected projectile's hit takes its damage off the health (hit target kind Enemy). A hit that
//   leaves it alive refreshes the health text only.
// - Death, once: OnBecomeDead(enemy) first (the manager pays the reward), then its tweens stop, the
//   text shows 0, the thrower stops and hides, the hit collider is switched off, IK reset, the dead
//   animation, the text fades, and after buryStartDelay it sinks 3 units over buryDuration and is
//   destroyed; the body takes deadMaterial. The collider going off keeps further hits away; should
//   one still arrive, the enemy stays dead and nothing runs twice.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace engine {
class CapsuleCollider;
class Material;
class MaterialPropertyBlock;
class MeshRenderer;
class Text3D;
}  // namespace engine

namespace game {

class HealthSystem;
class IEnemyAnimator;
class IEnemyHandIK;
class ProjectileThrower;
class RunnerLevelObjectTransform;

class Enemy final : public engine::Component, public IProjectileHitTarget {
 public:
  ProjectileThrower* projectileThrower = nullptr;  // on a child: its transform recoils
  engine::Text3D* healthDisplayer = nullptr;
  IEnemyHandIK* ikController = nullptr;  // may be empty
  engine::Transform* gunLeftHandPoint = nullptr;
  engine::Transform* gunRightHandPoint = nullptr;
  engine::MeshRenderer* skinnedMeshRenderer = nullptr;
  IEnemyAnimator* playerAnimatorController = nullptr;  // may be empty
  engine::CapsuleCollider* capsuleCollider = nullptr;
  std::shared_ptr<engine::Material> deadMaterial;
  bool isMoving = false;
  float moveSpeed = 1.f;
  float health = 10.f;
  float moneyReward = 10.f;
  float enemyFadeInToBackgroundDuration = 1.f;
  float buryStartDelay = 1.f;
  float buryDuration = 1.f;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  bool IsDead() const { return _isDead; }
  RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();
  game::HealthSystem* GetHealthSystem();
  engine::MaterialPropertyBlock& PropertyBlock();

  void Initialize();
  void SetActiveState(bool activeState);
  void Revalidate();

  ProjectileHitTargetKind HitTargetKind() const override { return ProjectileHitTargetKind::Enemy; }
  void OnProjectileHit(const engine::vec3& projectilePosition, float damage) override;

  engine::Event<Enemy&> OnBecomeDead;

  void OnDestroyed() override;

 private:
  void ShowHealth(float value);
  void StartStrafing();
  void BuildRecoilSequence();
  void PlayRecoil();
  void FlipStrafeMirror();
  void HealthSystem_OnBecomeDead();

  bool _isInitialized = false;
  bool _isActive = false;
  bool _isDead = false;
  bool _strafeAnimOrig = false;
  RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
  game::HealthSystem* _healthSystem = nullptr;
  std::unique_ptr<engine::MaterialPropertyBlock> _mpb;
  engine::quat _recoilRestRotation{1.f, 0.f, 0.f, 0.f};
  engine::tween::Sequence _recoilSequence;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
