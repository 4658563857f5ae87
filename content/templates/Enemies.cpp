#include "content/templates/Enemies.h"

#include <string_view>

#include "content/templates/HumanoidBody.h"
#include "engine/anim/Animator.h"
#include "content/templates/Shots.h"
#include "content/templates/BlobShadow.h"
#include "content/templates/HitFlash.h"
#include "content/templates/TemplateShapes.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/HealthSystem.h"
#include "game/player/IKController.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/ProjectileThrower.h"

namespace content {
namespace {

using engine::Shape;
using engine::vec3;
using engine::vec4;

const vec4 kVest{0.92f, 0.12f, 0.12f, 1.f};
const vec4 kTrousers{0.2f, 0.2f, 0.3f, 1.f};
const vec4 kSleeves{0.3f, 0.4f, 0.2f, 1.f};
const vec4 kBoots{0.12f, 0.1f, 0.08f, 1.f};
const vec4 kSkin{1.f, 0.78f, 0.6f, 1.f};
const vec4 kHelmet{0.25f, 0.35f, 0.18f, 1.f};
const vec4 kRifle{0.1f, 0.1f, 0.12f, 1.f};
const vec4 kDead{0.45f, 0.45f, 0.48f, 1.f};

vec4 SoldierColor(std::string_view bone) {
  using namespace engine::humanoid;
  if (bone.find("Leg") != std::string_view::npos || bone == kHips) return kTrousers;
  if (bone.find("Foot") != std::string_view::npos) return kBoots;
  if (bone.find("Hand") != std::string_view::npos || bone == kHead) return kSkin;
  if (bone.find("Arm") != std::string_view::npos) return kSleeves;
  return kVest;
}

// Where the rifle sits in the soldier's space: on his right at the chest, pointing ahead, as far
// right as his left hand still reaches its fore-grip; its muzzle 1 m ahead of him.
const vec3 kGunAt{0.15f, 1.15f, 0.18f};
const vec3 kMuzzle{kGunAt.x, kGunAt.y, 1.f};
// Where his shots leave, in his own space: the levels are tuned to it (it decides which deflected
// shots come back into him), so it stays where it always was, 15 cm to his right of the muzzle.
const vec3 kShotsLeaveAt{0.3f, 1.15f, 1.f};

}  // namespace

engine::Template<game::Enemy> EnemyTemplate() {
  return {"Enemy", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Enemy", parent);
            root->SetLayer(game::TagsAndLayers::EnemyLayerIndex());
            root->AddComponent<game::HealthSystem>();
            root->AddComponent<HitFlash>();
            auto* enemy = root->AddComponent<game::Enemy>();
            auto* capsule = root->AddComponent<engine::CapsuleCollider>();
            capsule->center = vec3(0.f, 1.f, 0.f);
            capsule->radius = 0.45f;
            capsule->height = 2.f;
            capsule->isTrigger = true;  // shots find it; the runner passes through
            enemy->capsuleCollider = capsule;

            // The humanoid body strafing from side to side; a bulky red vest over the chest and a
            // helmet keep him readable at phone size. The vest is the part that greys at death.
            engine::HumanoidAnimSettings moves;
            moves.locomotion = engine::HumanoidAnimSettings::Locomotion::Strafe;
            const HumanoidBody body = BuildHumanoidBody(scene, *root, {SoldierColor, moves});
            // Nothing the soldier does reads his bones (he fires from his own space): out of the
            // camera's view they are left as they were, and the pose catches up when he shows.
            body.animator->cullingMode = engine::AnimatorCulling::CullUpdateTransforms;
            body.animator->cullingRadius = 1.6f;  // the 2 m body from its middle, with the rifle
            if (engine::Transform* chest = body.Bone(engine::humanoid::kChest))
              enemy->skinnedMeshRenderer = AddShape(scene, &chest->sceneObject(), Shape::Box, vec3(0.f, 0.03f, 0.f),
                                                    vec3(0.44f, 0.54f, 0.27f), kVest, "vest");
            if (engine::Transform* head = body.Bone(engine::humanoid::kHead))
              AddShape(scene, &head->sceneObject(), Shape::Sphere, vec3(0.f, 0.17f, 0.f), vec3(0.26f, 0.17f, 0.27f),
                       kHelmet, "helmet");
            auto* animatorController = root->AddComponent<game::PlayerAnimatorController>();
            animatorController->animator = body.animator;
            enemy->playerAnimatorController = animatorController;
            enemy->ikController = body.ik;

            // The rifle recoils on its own object; the grips ride along, and the hands with them.
            auto* gun = scene.CreateObject("Gun", root);
            gun->transform().SetLocalPosition(kGunAt);
            AddShape(scene, gun, Shape::Box, vec3(0.f, 0.f, 0.3f), vec3(0.07f, 0.11f, 0.75f), kRifle, "rifle");
            AddShape(scene, gun, Shape::Box, vec3(0.f, -0.1f, 0.32f), vec3(0.05f, 0.14f, 0.08f), kRifle, "magazine");
            const float muzzle = kMuzzle.z - kGunAt.z;
            AddShape(scene, gun, Shape::Box, vec3(0.f, 0.01f, muzzle - 0.08f), vec3(0.035f, 0.035f, 0.16f), kRifle, "barrel");
            auto grip = [&scene, gun](const char* name, const vec3& at) {
              auto* point = scene.CreateObject(name, gun);
              point->transform().SetLocalPosition(at);
              return &point->transform();
            };
            enemy->gunRightHandPoint = grip("RightHandGrip", vec3(0.075f, 0.05f, 0.02f));
            enemy->gunLeftHandPoint = grip("LeftHandGrip", vec3(-0.06f, 0.05f, 0.13f));
            enemy->projectileThrower = gun->AddComponent<game::ProjectileThrower>();
            enemy->projectileThrower->projectileTemplate = AttackerShotTemplate(vec4(1.f, 0.2f, 0.2f, 1.f));
            enemy->projectileThrower->firePoint = kShotsLeaveAt;  // in the enemy's own space

            auto* label = scene.CreateObject("Health", root);
            label->transform().SetLocalPosition(vec3(0.f, 2.6f, 0.f));
            auto* text = label->AddComponent<engine::Text3D>();
            text->fontSize = 9.f;
            text->color = vec4(1.f);
            text->faceCamera = true;
            enemy->healthDisplayer = text;
            enemy->deadMaterial = SharedLitMaterial(kDead);
            AddBlobShadow(scene, root, 0.5f);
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
