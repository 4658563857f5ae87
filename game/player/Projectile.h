#pragma once
// Projectile: one shot in flight, on the "Projectile" layer beside its trigger collider.
//
// - Made by its thrower's pool (IsInitialized, AssignedPool set there); Prepare runs on every take-out.
// - Each frame (initialized only): travelled distance grows by speed x frame time; once it reaches the
//   range the projectile is killed before it moves. Otherwise it moves and sweeps its hit sphere over
//   the step (ProjectileSweep): toward the player any target layer stops it without effect; once
//   deflected the first hit target on the collider's chain takes the damage (IProjectileHitTarget)
//   and the projectile dies; a target-layer collider with no target lets it fly on.
// - Kill raises OnBeforeKilled, then hands the digits it carries back to their convertor (see
//   SetDigitsOwner), then gives it back to its pool (subscribers stay) or, without a live pool,
//   destroys its object (subscribers dropped).
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/MathUtil.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class BulletToNumberConvertor;

class Projectile final : public engine::Component {
 public:
  enum class DeflectMode { None = 0, Direct = 1, Mirror = 2 };
  using Pool = engine::ObjectPool<Projectile>;

  // Trails; children of the projectile (or null).
  engine::ParticleSystem* originalParticleSystem = nullptr;
  engine::ParticleSystem* deflectParticleSystem = nullptr;

  bool IsInitialized() const { return _isInitialized; }
  void SetInitialized(bool value) { _isInitialized = value; }
  bool IsDeflected() const { return _isDeflected; }
  bool HasCriticalImpact() const { return _hasCriticalImpact; }
  bool IsNumberMesh() const { return _isNumberMesh; }
  // Where Kill returns it; the thrower owns the pool, so this reads empty once the thrower is gone.
  std::shared_ptr<Pool> AssignedPool() const { return _assignedPool.lock(); }
  void SetAssignedPool(const std::shared_ptr<Pool>& pool) { _assignedPool = pool; }

  float Value() const { return _value; }
  float TravelSpeed() const { return _travelSpeed; }
  const engine::vec3& TravelDirection() const { return _travelDirection; }
  float TravelRange() const { return _travelRange; }
  DeflectMode GetDeflectMode() const { return _deflectModeEnum; }
  float TotalDisplacementWhileAlive() const { return _totalDisplacementWhileAlive; }
  int HitValueFlooredInt() const;
  // The damage a hit delivers: the value, plus value x GunCriticalRatio when critical.
  float HitDamage() const;

  void Prepare(float value, float travelSpeed, const engine::vec3& travelDirection, float travelRange,
               DeflectMode deflectModeEnum, bool hasCriticalImpact);
  void SetDeflected(const engine::vec3& newDirection, bool deflectedAsNumberMesh);
  void Kill();

  // The layers a projectile can hit ("MathGate", "PreEndingBreakable", "Enemy", "SwordGate",
  // "EvolveTurret"), built once.
  static std::uint32_t HitFlags();

  engine::Event<Projectile&> OnBeforeKilled;

  // The convertor whose digit meshes ride on this projectile (null when none): the next Kill hands
  // them back to it and forgets it. A field instead of a subscription per shot, so showing digits
  // on a projectile never allocates.
  BulletToNumberConvertor* DigitsOwner() const;
  void SetDigitsOwner(BulletToNumberConvertor* owner);

  void Update() override;
  void OnDestroyed() override;

 private:
  void HitTest();
  void HandleHit(engine::Collider& collider);
  void ShowTrail(engine::ParticleSystem* trail, bool show);

  static std::optional<std::uint32_t> _hitFlags;
  bool _isInitialized = false;
  bool _isDeflected = false;
  bool _hasCriticalImpact = false;
  bool _isNumberMesh = false;
  std::weak_ptr<Pool> _assignedPool;
  engine::Ref<BulletToNumberConvertor> _digitsOwner;
  float _value = 0.f;
  float _travelSpeed = 0.f;
  engine::vec3 _travelDirection{0.f, 0.f, 1.f};
  DeflectMode _deflectModeEnum = DeflectMode::None;
  float _travelRange = 0.f;
  float _totalDisplacementWhileAlive = 0.f;
  engine::vec3 _beforeTranslatePosition{0.f};
};

}  // namespace game
