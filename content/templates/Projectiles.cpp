#include "content/templates/Projectiles.h"

#include "content/templates/TemplateShapes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

// A trail that follows the bullet: short-lived soft dots left behind in world space. The bullet's
// own mesh rides on the trail's object, so hiding the trail (a deflected shot shown as digits)
// hides the bullet too.
engine::ParticleSystem* AddTrail(engine::Scene& scene, engine::SceneObject* parent, const char* name, const vec4& core,
                                 const vec4& glow) {
  auto* o = scene.CreateObject(name, parent);
  AddPart(scene, o, engine::Shape::Sphere, vec3(0.f), vec3(0.34f), core, engine::ShaderKind::Unlit);
  auto* trail = o->AddComponent<engine::ParticleSystem>();
  trail->playOnAwake = true;
  trail->looping = true;
  trail->rateOverTime = 30.f;
  trail->simulationSpace = engine::SimulationSpace::World;
  trail->startSpeed = 0.f;
  trail->startLifetime = 0.16f;
  trail->startSize = 0.36f;
  trail->endSizeMultiplier = 0.25f;
  trail->startColor = glow;
  trail->colorOverLifetime.alphaKeys = {{0.f, 0.8f}, {1.f, 0.f}};
  trail->maxParticles = 8;
  return trail;
}

}  // namespace

engine::Template<game::Projectile> ProjectileTemplate() {
  return {"Projectile", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Projectile", parent);
            root->SetLayer(game::TagsAndLayers::ProjectileLayerIndex());
            auto* collider = root->AddComponent<engine::SphereCollider>();
            collider->radius = kProjectileColliderRadius;
            collider->isTrigger = true;
            // Not a moving body: the catcher finds shots by a query and shots hit by their sweeps, so
            // shots need no trigger contacts, and hundreds of them crossing would cost a pair each.
            collider->isKinematic = false;
            auto* projectile = root->AddComponent<game::Projectile>();
            projectile->originalParticleSystem =
                AddTrail(scene, root, "BulletTrail", {1.f, 0.42f, 0.08f, 1.f}, {1.f, 0.75f, 0.2f, 1.f});
            projectile->deflectParticleSystem =
                AddTrail(scene, root, "DeflectTrail", {0.3f, 0.95f, 1.f, 1.f}, {0.5f, 1.f, 1.f, 1.f});
            projectile->deflectParticleSystem->sceneObject().SetActive(false);
            return projectile;
          }};
}

}  // namespace content
