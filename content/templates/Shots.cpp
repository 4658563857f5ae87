/*
 * Builds a coloured ball with a short trail: the factory makes the object, its trigger, the ball
 * and the trail, then returns the Projectile component, which holds the trail.
 */
#include "content/templates/Shots.h"

#include "content/templates/TemplateShapes.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/config/TagsAndLayers.h"

namespace content {

engine::Template<game::Projectile> AttackerShotTemplate(const engine::vec4& color) {
  // Captured by value, so the template can still be spawned once the caller's colour is gone.
  return {"AttackerShot", [color](engine::Scene& scene, engine::SceneObject* parent) {
            auto* o = scene.CreateObject("AttackerShot", parent);
            o->SetLayer(game::TagsAndLayers::ProjectileLayerIndex());
            auto* collider = o->AddComponent<engine::SphereCollider>();
            collider->radius = 0.2f;
            collider->isTrigger = true;
            collider->isKinematic = true;
            AddShape(scene, o, engine::Shape::Sphere, engine::vec3(0.f), engine::vec3(0.4f), color, "ball");
            auto* projectile = o->AddComponent<game::Projectile>();
            auto* trail = scene.CreateObject("trail", o)->AddComponent<engine::ParticleSystem>();
            // 40 dots a second, each living 0.25 s, keep about 10 alive at once.
            trail->rateOverTime = 40.f;
            trail->startSpeed = 0.f;
            trail->startLifetime = 0.25f;
            trail->startSize = 0.25f;
            trail->endSizeMultiplier = 0.f;
            trail->startColor = color;
            // Dots stay where they were emitted, so they string out behind the moving ball instead
            // of riding with it.
            trail->simulationSpace = engine::SimulationSpace::World;
            projectile->originalParticleSystem = trail;
            return projectile;
          }};
}

}  // namespace content
