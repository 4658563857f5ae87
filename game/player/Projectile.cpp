/*
 * Moves a pooled shot along a straight line, sweeps each step for hits and ends it by range or
 * contact. Prepare loads a flight, and SetDeflected turns it around and makes its hits count.
 * Update advances the shot and passes the step to HitTest, which either kills it or lets HandleHit
 * deliver damage. All these endings go through Kill, which settles digits and pool ownership.
 */
#include "game/player/Projectile.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/ProjectileHits.h"
#include "game/player/seams/IProjectileHitTarget.h"
#include "game/player/ProjectileSweep.h"

namespace game {

std::optional<std::uint32_t> Projectile::_hitFlags;

std::uint32_t Projectile::HitFlags() {
  if (!_hitFlags) {
    std::uint32_t mask = 0;
    // A negative index is skipped because it cannot be turned into a mask bit. The result is
    // cached, so layer indices that change after the first call are not picked up.
    for (int layer : {TagsAndLayers::MathGateLayerIndex(), TagsAndLayers::PreEndingBreakableLayerIndex(),
                      TagsAndLayers::EnemyLayerIndex(), TagsAndLayers::SwordGateLayerIndex(),
                      TagsAndLayers::EvolveTurretLayerIndex()})
      if (layer >= 0) mask |= engine::LayerMask::Bit(layer);
    _hitFlags = mask;
  }
  return *_hitFlags;
}

// Rounds down, not toward zero: 2.7 gives 2 and -0.5 gives -1.
int Projectile::HitValueFlooredInt() const { return static_cast<int>(std::floor(_value)); }

float Projectile::HitDamage() const {
  return _hasCriticalImpact ? _value + _value * GameConfigs::Instance().GunCriticalRatio : _value;
}

void Projectile::ShowTrail(engine::ParticleSystem* trail, bool show) {
  if (!trail) return;
  if (show) {
    // A trail may sit on the projectile's own object; that object is left alone, since switching
    // it off would hide the whole shot.
    if (&trail->sceneObject() != &sceneObject()) trail->sceneObject().SetActive(true);
    trail->Play();
  } else {
    trail->Stop();
    trail->Clear();
    if (&trail->sceneObject() != &sceneObject()) trail->sceneObject().SetActive(false);
  }
}

void Projectile::Prepare(float value, float travelSpeed, const engine::vec3& travelDirection, float travelRange,
                         DeflectMode deflectModeEnum, bool hasCriticalImpact) {
  ShowTrail(deflectParticleSystem, false);
  ShowTrail(originalParticleSystem, true);
  _value = value;
  _travelSpeed = travelSpeed;
  _travelDirection = travelDirection;
  _hasCriticalImpact = hasCriticalImpact;
  _totalDisplacementWhileAlive = 0.f;
  // A direction of almost zero length gives no heading, so the old rotation stays.
  if (glm::dot(travelDirection, travelDirection) > 1e-10f) transform().SetRotation(engine::LookRotation(travelDirection));
  _deflectModeEnum = deflectModeEnum;
  _travelRange = travelRange;
  _isDeflected = false;
}

void Projectile::SetDeflected(const engine::vec3& newDirection, bool deflectedAsNumberMesh) {
  _travelDirection = newDirection;
  ShowTrail(originalParticleSystem, false);
  if (deflectedAsNumberMesh) {
    ShowTrail(deflectParticleSystem, false);
  } else {
    ShowTrail(deflectParticleSystem, true);
    if (glm::dot(newDirection, newDirection) > 1e-10f) transform().SetRotation(engine::LookRotation(newDirection));
  }
  // The distance count restarts, so a deflected shot has its full range again from this point. A
  // number mesh keeps its rotation.
  _totalDisplacementWhileAlive = 0.f;
  _isDeflected = true;
  _isNumberMesh = deflectedAsNumberMesh;
}

void Projectile::Update() {
  if (!_isInitialized) return;
  const float dt = engine::Time::DeltaTime();
  _beforeTranslatePosition = transform().Position();
  _totalDisplacementWhileAlive += dt * _travelSpeed;
  // With range 10, speed 20 and frames of 0.016 s, each step adds 0.32: after 31 steps the count
  // is 9.92, and the 32nd reaches 10.24 and kills the shot. The count uses speed alone, so it
  // matches the real path only for a direction of length 1.
  if (_totalDisplacementWhileAlive * _totalDisplacementWhileAlive >= _travelRange * _travelRange) {
    Kill();
    return;
  }
  transform().SetPosition(_beforeTranslatePosition + _travelDirection * (dt * _travelSpeed));
  HitTest();
}

void Projectile::HitTest() {
  const GameConfigs& configs = GameConfigs::Instance();
  const float radius = _isNumberMesh ? configs.ProjectileDigiHitRadius : configs.ProjectileStandardHitRadius;
  // Sweeping from the old to the new position catches thin targets that a fast shot would jump
  // over in one frame.
  const auto hit = SweepProjectileStep(_beforeTranslatePosition, transform().Position(), radius, HitFlags());
  if (!hit || !hit->collider) return;
  if (!_isDeflected) {
    Kill();
    return;
  }
  HandleHit(*hit->collider);
}

void Projectile::HandleHit(engine::Collider& collider) {
  IProjectileHitTarget* target = nullptr;
  // Walks from the collider's object up through all its parents and keeps the target with the
  // lowest kind, even if it sits higher up. On a tie the one found first, nearest the collider,
  // stays.
  for (engine::SceneObject* o = &collider.sceneObject(); o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (component->IsBeingDestroyed()) continue;
      auto* candidate = dynamic_cast<IProjectileHitTarget*>(component.get());
      if (candidate && (!target || candidate->HitTargetKind() < target->HitTargetKind())) target = candidate;
    }
  }
  if (!target) return;
  const ProjectileHitTargetKind kind = target->HitTargetKind();
  float damage = HitDamage();
  // Under the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  if (kind == ProjectileHitTargetKind::PreEndingBreakable) damage = std::nearbyint(damage);
  target->OnProjectileHit(transform().Position(), damage);
  if (ProjectileHits* hits = scene().GetSystem<ProjectileHits>()) hits->OnHit.Invoke(transform().Position(), kind);
  Kill();
}

BulletToNumberConvertor* Projectile::DigitsOwner() const { return _digitsOwner.Get(); }

void Projectile::SetDigitsOwner(BulletToNumberConvertor* owner) { _digitsOwner = owner; }

void Projectile::Kill() {
  OnBeforeKilled.Invoke(*this);
  if (BulletToNumberConvertor* owner = DigitsOwner()) {
    // Forgotten before the call, so a Kill reached from inside TakeDigitsBack would not hand the
    // digits back twice.
    _digitsOwner = nullptr;
    owner->TakeDigitsBack(*this);
  }
  if (auto pool = _assignedPool.lock()) {
    // A refused release falls through to destruction, just like a pool that is gone.
    if (pool->Release(this)) return;
  }
  _assignedPool.reset();
  scene().Destroy(&sceneObject());
  OnBeforeKilled.Clear();
}

void Projectile::OnDestroyed() {
  _digitsOwner = nullptr;  // its digits go with it
  OnBeforeKilled.Clear();
}

}  // namespace game
