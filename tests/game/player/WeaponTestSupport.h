/*
 * A weapon test builds its scene in two halves from here: LaunchProjectile spawns a shot from
 * ProjectileTemplate, while MakeBox and AddTarget make something to hit. Hits then land in the
 * target's list, and IsGone tells whether the shot has ended.
 */
#pragma once
// Small builders for the weapon tests: a projectile template, hit targets that record what they
// receive, and plain colliders on the game's layers.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/player/seams/IProjectileHitTarget.h"
#include "game/player/Projectile.h"

namespace weapon_testing {

struct RecordedHit {
  engine::vec3 position;
  float damage;
};

// Keeps hits in the order they arrive, with position and damage as passed, so a test can check
// both how many there were and what they carried.
class RecordingTarget final : public engine::Component, public game::IProjectileHitTarget {
 public:
  game::ProjectileHitTargetKind kind = game::ProjectileHitTargetKind::Enemy;
  std::vector<RecordedHit> hits;
  game::ProjectileHitTargetKind HitTargetKind() const override { return kind; }
  void OnProjectileHit(const engine::vec3& position, float damage) override { hits.push_back({position, damage}); }
};

inline engine::Template<game::Projectile> ProjectileTemplate(float colliderRadius = 0.1f) {
  // The radius is captured by value, so the template can be kept and spawned from after this
  // function has returned.
  return {"projectile", [colliderRadius](engine::Scene& s, engine::SceneObject* parent) {
            auto* o = s.CreateObject("projectile", parent);
            o->SetLayer(game::TagsAndLayers::ProjectileLayerIndex());
            auto* c = o->AddComponent<engine::SphereCollider>();
            c->radius = colliderRadius;
            c->isTrigger = true;
            c->isKinematic = true;
            return o->AddComponent<game::Projectile>();
          }};
}

// A free projectile (no pool) flying from `position` along `direction`.
inline game::Projectile* LaunchProjectile(const engine::vec3& position, const engine::vec3& direction, float speed,
                                          float range, bool deflected, float value = 10.f) {
  game::Projectile* p = engine::Spawn(ProjectileTemplate(), nullptr, position, engine::Identity());
  // No thrower sets this shot up, so the helper marks it initialised itself, before Prepare gives
  // it its flight values.
  p->SetInitialized(true);
  p->Prepare(value, speed, direction, range, game::Projectile::DeflectMode::Mirror, false);
  // Deflecting comes after Prepare and reuses the same direction, so the shot counts as deflected
  // but keeps its course.
  if (deflected) p->SetDeflected(direction, false);
  return p;
}

// A box collider on `layer` (a trigger like the game's gates) with an optional recording target.
inline engine::BoxCollider* MakeBox(engine::Scene& scene, int layer, const engine::vec3& center, const engine::vec3& size,
                                    engine::SceneObject* parent = nullptr) {
  engine::BoxCollider* box = nullptr;
  {
    // Layer, position, size and trigger flag are set inside the scope, which closes before the
    // caller gets the box.
    engine::Scene::BuildScope scope(scene);
    auto* o = scene.CreateObject("box", parent);
    o->SetLayer(layer);
    o->transform().SetPosition(center);
    box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
  }
  return box;
}

inline RecordingTarget* AddTarget(engine::SceneObject& object, game::ProjectileHitTargetKind kind) {
  auto* t = object.AddComponent<RecordingTarget>();
  t->kind = kind;
  return t;
}

// A shot with a pool is switched off when it dies, one without is destroyed, so both states count.
// The pointer is dereferenced: it must not be null, and the object must not have been freed yet.
inline bool IsGone(game::Projectile* p) { return !p->sceneObject().ActiveSelf() || p->sceneObject().IsBeingDestroyed(); }

}  // namespace weapon_testing
