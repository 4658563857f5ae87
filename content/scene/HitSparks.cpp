/*
 * Throws a short burst of coloured sparks wherever a projectile hits something. OnCreate sets up
 * one particle system and subscribes to the scene's hit event; each hit then moves that shared
 * emitter and emits from it.
 */
#include "content/scene/HitSparks.h"

#include "engine/scene/SceneObject.h"
#include "game/player/ProjectileHits.h"

namespace content {

namespace {
const engine::vec4 kWhiteHot{1.f, 0.97f, 0.8f, 1.f};
}  // namespace

engine::vec4 HitSparks::ColorOf(game::ProjectileHitTargetKind kind) {
  using Kind = game::ProjectileHitTargetKind;
  switch (kind) {
    case Kind::MathGate: return {0.35f, 0.85f, 1.f, 1.f};
    case Kind::PreEndingBreakable: return {0.3f, 0.65f, 1.f, 1.f};
    case Kind::Enemy: return {1.f, 0.3f, 0.15f, 1.f};
    case Kind::ArmyCrate: return {0.45f, 1.f, 0.35f, 1.f};
    case Kind::SwordGate: return {1.f, 0.8f, 0.2f, 1.f};
  }
  // Reached by a kind that has no case above.
  return kWhiteHot;
}

void HitSparks::OnCreate() {
  auto* o = scene().CreateObject("HitSparks", &sceneObject());
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->rateOverTime = 0.f;
  // Simulated in world space, so sparks already in flight stay put when the emitter jumps to the
  // next hit.
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->shape = engine::EmitShape::Sphere;
  ps->radius = 0.1f;
  ps->startSpeed = {3.f, 8.f};
  ps->startLifetime = {0.25f, 0.45f};
  ps->startSize = {0.18f, 0.34f};
  ps->endSizeMultiplier = 0.3f;
  ps->gravityModifier = 1.f;
  ps->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {0.6f, 1.f}, {1.f, 0.f}};
  ps->maxParticles = kMaxSparks;
  ps->Reserve(kMaxSparks);
  _particles = ps;
  _hits = game::ProjectileHits::Of(scene()).OnHit.Subscribe(
      [this](const engine::vec3& at, game::ProjectileHitTargetKind kind) { Burst(at, kind); });
}

void HitSparks::Burst(const engine::vec3& at, game::ProjectileHitTargetKind kind) {
  engine::ParticleSystem* ps = _particles.Get();
  if (!ps) return;
  // The move has to come before Emit, or the burst would appear at the previous hit.
  ps->transform().SetPosition(at);
  ps->startColor = kWhiteHot;
  ps->startColorMax = ColorOf(kind);
  ps->Emit(kSparksPerHit);
}

}  // namespace content
