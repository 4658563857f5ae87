#pragma once
// ProjectileHits: the scene's word that a deflected shot struck a target, raised once per hit after
// the target took its damage, with where the shot was and what kind of target it struck. Looks
// (sparks) listen here instead of on every element. A scene nobody listens on has no such system
// and a hit costs one lookup.
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace game {

class ProjectileHits final : public engine::SceneSystem {
 public:
  engine::Event<const engine::vec3&, ProjectileHitTargetKind> OnHit;

  static ProjectileHits& Of(engine::Scene& scene) { return scene.GetOrAddSystem<ProjectileHits>(); }
  void Step(engine::FramePhase) override {}
};

}  // namespace game
