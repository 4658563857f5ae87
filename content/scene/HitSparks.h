#pragma once
// HitSparks: a short burst of sparks wherever a deflected shot strikes a target (a soldier, a gate,
// a pre-ending block, an army crate, a sword gate), white-hot fading into the colour of what was
// struck, so every hit reads at a glance. All the level's sparks are one world-space particle system
// moved to each hit before its burst: one draw however many hits are in the air, and its buffer is
// sized up front, so a rain of hits allocates nothing.
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace content {

class HitSparks final : public engine::Component {
 public:
  static constexpr int kSparksPerHit = 14;
  static constexpr int kMaxSparks = 420;  // about thirty hits within a spark's life

  // The colour sparks of a hit on `kind` fade into.
  static engine::vec4 ColorOf(game::ProjectileHitTargetKind kind);

  void OnCreate() override;
  void Burst(const engine::vec3& at, game::ProjectileHitTargetKind kind);
  const engine::ParticleSystem* Particles() const { return _particles.Get(); }

 private:
  engine::Ref<engine::ParticleSystem> _particles;
  engine::Subscription _hits;
};

}  // namespace content
