#include "content/templates/Enemies.h"

#include "content/templates/TemplateShapes.h"
#include "content/templates/Shots.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/tween/Tweens.h"
#include "game/core/TagsAndLayers.h"
#include "game/elements/EnemyBody.h"
#include "game/elements/HealthSystem.h"
#include "game/player/ProjectileThrower.h"

namespace content {
namespace {

using engine::Shape;
using engine::vec3;
using engine::vec4;

const vec4 kVest{0.92f, 0.12f, 0.12f, 1.f};
const vec4 kTrousers{0.2f, 0.2f, 0.3f, 1.f};
const vec4 kSkin{1.f, 0.78f, 0.6f, 1.f};
const vec4 kHelmet{0.25f, 0.35f, 0.18f, 1.f};
const vec4 kRifle{0.1f, 0.1f, 0.12f, 1.f};
const vec4 kDead{0.45f, 0.45f, 0.48f, 1.f};

// The soldier's body without a rig: it leans into the strafe and falls backwards on death.
class SoldierPose final : public engine::Component, public game::IEnemyAnimator {
 public:
  engine::Transform* body = nullptr;
  void SetMovingAnim(bool isMoving) override { moving_ = isMoving; Lean(); }
  void SetMirrorStrafeAnim(bool isMirror) override { mirror_ = isMirror; Lean(); }
  void SetDeadAnim() override {
    if (!body) return;
    engine::tween::KillTarget(body);
    engine::tween::RotateLocal(*body, engine::AngleAxis(-80.f, vec3(1.f, 0.f, 0.f)), 0.45f)
        .SetEase(engine::Ease::OutBounce);
  }

 private:
  void Lean() {
    if (!body) return;
    const float lean = moving_ ? (mirror_ ? 8.f : -8.f) : 0.f;
    engine::tween::RotateLocal(*body, engine::AngleAxis(lean, vec3(0.f, 0.f, 1.f)), 0.2f);
  }
  bool moving_ = false;
  bool mirror_ = false;
};

}  // namespace

engine::Template<game::Enemy> EnemyTemplate() {
  return {"Enemy", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Enemy", parent);
            root->SetLayer(game::TagsAndLayers::EnemyLayerIndex());
            root->AddComponent<game::HealthSystem>();
            auto* enemy = root->AddComponent<game::Enemy>();
            auto* capsule = root->AddComponent<engine::CapsuleCollider>();
            capsule->center = vec3(0.f, 1.f, 0.f);
            capsule->radius = 0.45f;
            capsule->height = 2.f;
            capsule->isTrigger = true;  // shots find it; the runner passes through
            enemy->capsuleCollider = capsule;

            auto* body = scene.CreateObject("Body", root);
            AddShape(scene, body, Shape::Box, vec3(0.f, 0.4f, 0.f), vec3(0.5f, 0.8f, 0.3f), kTrousers, "legs");
            enemy->skinnedMeshRenderer =
                AddShape(scene, body, Shape::Capsule, vec3(0.f, 1.15f, 0.f), vec3(0.7f, 0.5f, 0.5f), kVest, "torso");
            AddShape(scene, body, Shape::Sphere, vec3(0.f, 1.75f, 0.f), vec3(0.42f), kSkin, "head");
            AddShape(scene, body, Shape::Sphere, vec3(0.f, 1.86f, -0.02f), vec3(0.48f, 0.26f, 0.48f), kHelmet, "helmet");
            auto* pose = root->AddComponent<SoldierPose>();
            pose->body = &body->transform();
            enemy->playerAnimatorController = pose;

            auto* gun = scene.CreateObject("Gun", root);
            gun->transform().SetLocalPosition(vec3(0.3f, 1.15f, 0.35f));
            AddShape(scene, gun, Shape::Box, vec3(0.f, 0.f, 0.25f), vec3(0.14f, 0.18f, 0.75f), kRifle, "rifle");
            enemy->projectileThrower = gun->AddComponent<game::ProjectileThrower>();
            enemy->projectileThrower->projectileTemplate = AttackerShotTemplate(vec4(1.f, 0.2f, 0.2f, 1.f));
            enemy->projectileThrower->firePoint = vec3(0.3f, 1.15f, 1.f);  // in the enemy's own space

            auto* label = scene.CreateObject("Health", root);
            label->transform().SetLocalPosition(vec3(0.f, 2.6f, 0.f));
            auto* text = label->AddComponent<engine::Text3D>();
            text->fontSize = 9.f;
            text->color = vec4(1.f);
            text->faceCamera = true;
            enemy->healthDisplayer = text;
            enemy->deadMaterial = SharedLitMaterial(kDead);
            return enemy;
          }};
}

engine::Template<engine::ParticleSystem> MoneyBlastTemplate() {
  return {"MoneyBlast", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* ps = scene.CreateObject("MoneyBlast", parent)->AddComponent<engine::ParticleSystem>();
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 0.6f;
            ps->rateOverTime = 0.f;
            ps->bursts = {{0.f, 24}};
            ps->shape = engine::EmitShape::Sphere;
            ps->startSpeed = {2.f, 5.f};
            ps->startLifetime = {0.4f, 0.7f};
            ps->startSize = {0.15f, 0.3f};
            ps->startColor = vec4(1.f, 0.85f, 0.2f, 1.f);
            ps->startColorMax = vec4(0.4f, 1.f, 0.4f, 1.f);
            ps->gravityModifier = 1.f;
            ps->simulationSpace = engine::SimulationSpace::World;
            return ps;
          }};
}

engine::Template<game::MoneyRollCollectable> MoneyRollTemplate() {
  return {"MoneyRoll", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("MoneyRoll", parent);
            auto* trigger = root->AddComponent<engine::SphereCollider>();
            trigger->center = vec3(0.f, 0.4f, 0.f);
            trigger->radius = 0.7f;
            trigger->isTrigger = true;
            auto* roll = AddShape(scene, root, Shape::Cylinder, vec3(0.f, 0.3f, 0.f), vec3(0.6f, 0.35f, 0.6f),
                                  vec4(0.2f, 0.85f, 0.3f, 1.f), "notes");
            roll->transform().SetLocalRotation(engine::AngleAxis(90.f, vec3(0.f, 0.f, 1.f)));
            AddShape(scene, root, Shape::Cylinder, vec3(0.f, 0.3f, 0.f), vec3(0.64f, 0.08f, 0.64f),
                     vec4(1.f, 0.82f, 0.15f, 1.f), "band")
                ->transform()
                .SetLocalRotation(engine::AngleAxis(90.f, vec3(0.f, 0.f, 1.f)));
            auto* collectable = root->AddComponent<game::MoneyRollCollectable>();
            collectable->moneyBlastParticleTemplate = MoneyBlastTemplate();
            return collectable;
          }};
}

}  // namespace content
