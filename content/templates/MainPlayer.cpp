/*
 * Assembles the player on one root object and wires its parts together. The components are added
 * in the order of their dependence: the capsule before the follower and input, the deflector
 * before the catcher, and the player controller once those it points to exist. The controller is
 * given direct pointers to its siblings and to the texts, particles and looks below the root, so
 * gameplay code has nothing to search for. Collision, movement and catching are measured from the
 * root's origin, which lies at the feet.
 */
#include "content/templates/MainPlayer.h"

#include "content/templates/PlayerLooks.h"
#include "content/templates/Projectiles.h"
#include "content/templates/BlobShadow.h"
#include "content/templates/TemplateShapes.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/player/BulletDeflector.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/runner/RunnerFollowerInput.h"
#include "game/runner/RunnerFollowerVariants.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

// Behind both head numbers (the deflect count at 2.8 m, the damage at 2.35 m).
constexpr float kHeadBadgeCentre = 2.55f;
// At 1.15 high around 2.55 the badge covers about 1.98 to 3.13, which takes in both number
// heights; move a text and this has to follow.
const vec3 kHeadBadgeSize{1.15f, 1.15f, 0.3f};

// Sets up where and how a number is drawn but not its string. Facing the camera keeps it readable
// while the runner turns.
engine::Text3D* AddHeadText(engine::Scene& scene, engine::SceneObject* parent, const char* name, float height,
                            float fontSize, const vec4& color) {
  auto* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition({0.f, height, 0.f});
  auto* text = o->AddComponent<engine::Text3D>();
  text->fontSize = fontSize;
  text->color = color;
  text->faceCamera = true;
  return text;
}

// A dark badge just behind the head numbers. Every gate's texts pass behind the runner's numbers on
// screen as the gate comes near (from above and behind, no height keeps them apart); the badge is
// opaque, so what passes behind it is hidden instead of mixing its letters into the runner's
// numbers. A flat lens, not a board: it shows the same round face whichever way the runner turns
// against the camera.
void AddHeadBadge(engine::Scene& scene, engine::SceneObject* parent) {
  // The centre is moved along +z, ahead of the runner, by the lens's whole depth. The texts stay
  // at z = 0, so seen from behind the badge lies beyond them and does not cover them.
  AddPart(scene, parent, engine::Shape::Sphere, {0.f, kHeadBadgeCentre, kHeadBadgeSize.z},
          kHeadBadgeSize, {0.1f, 0.08f, 0.14f, 1.f}, engine::ShaderKind::Unlit)
      ->SetName("HeadBadge");
}

}  // namespace

engine::Template<game::MainPlayerController> MainPlayerTemplate() {
  return {"MainPlayer", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("MainPlayer", parent);
            root->SetLayer(game::TagsAndLayers::MainPlayerLayerIndex());

            auto* capsule = root->AddComponent<engine::CharacterController>();
            capsule->radius = 0.45f;
            capsule->height = 1.8f;
            // Half the height, so the capsule's foot rests on the root's origin.
            capsule->center = {0.f, 0.9f, 0.f};
            auto* follower = root->AddComponent<game::RunnerFollower_CharacterController>();
            // Both measures are twice the capsule's radius of 0.45; change them together with it,
            // or the follower and the capsule disagree about the player's size.
            follower->controllerWidth = 0.9f;
            follower->controllerLength = 0.9f;
            follower->lateralSpeed = 25.f;
            auto* input = root->AddComponent<game::RunnerFollowerInput>();
            input->runnerFollower = follower;
            auto* animatorController = root->AddComponent<game::PlayerAnimatorController>();

            auto* deflector = root->AddComponent<game::BulletDeflector>();
            deflector->randomizedAngle = 6.f;
            // Four ready-made sparks, so that several deflections close together can each have one
            // without building objects in play. They are left inactive until something switches
            // them on.
            for (int i = 0; i < 4; ++i) {
              engine::ParticleSystem* spark =
                  AddBurstParticles(scene, root, "DeflectSpark", {0.7f, 1.f, 1.f, 1.f}, 0.28f, 5.f, 0.3f);
              // One burst of 14 at time zero.
              spark->bursts = {{0.f, 14}};
              spark->duration = 0.3f;
              spark->playOnAwake = true;
              spark->sceneObject().SetActive(false);
              deflector->deflectSparkParticles.push_back(spark);
            }
            auto* catcher = root->AddComponent<game::BulletCatcher>();
            catcher->bulletDeflector = deflector;
            // With radius 2.2 around a centre 1.1 ahead, the sphere reaches 3.3 in front of the
            // player but just 1.1 behind.
            catcher->detectRadius = kCatchRadius;
            catcher->localSpacePosition = kCatchCenter;

            auto* skills = root->AddComponent<game::SkillController>();
            auto* thrower = root->AddComponent<game::ProjectileThrower>();
            thrower->projectileTemplate = ProjectileTemplate();
            // One unit ahead at chest height, so a thrown shot starts clear of the player's own
            // capsule, which ends at 0.45.
            thrower->firePoint = {0.f, 1.2f, 1.f};
            thrower->deflectMode = game::Projectile::DeflectMode::Direct;
            thrower->defaultCapacity = 10;
            thrower->maxCapacity = 60;

            // Added after the components it refers to. They live on the same object, so the
            // pointers last as long as the player does.
            auto* player = root->AddComponent<game::MainPlayerController>();
            player->runnerFollower = follower;
            player->playerAnimatorController = animatorController;
            player->characterController = capsule;
            player->runnerFollowerInput = input;
            player->bulletCatcher = catcher;
            player->skillController = skills;
            player->projectileThrower = thrower;
            player->deflectCountText = AddHeadText(scene, root, "DeflectCount", 2.8f, 7.f, {1.f, 1.f, 1.f, 1.f});
            player->damageValueText = AddHeadText(scene, root, "DamageValue", 2.35f, 4.5f, {1.f, 0.8f, 0.2f, 1.f});
            AddHeadBadge(scene, root);
            // The slash hangs on an object of its own, so its place can be adjusted without
            // touching the particles.
            auto* slashObject = scene.CreateObject("SwordSlash", root);
            slashObject->transform().SetLocalPosition({0.f, 1.35f, 0.9f});
            player->swordSlashParticleSystem =
                AddBurstParticles(scene, slashObject, "SwordSlashParticles", {1.f, 1.f, 0.7f, 1.f}, 0.45f, 6.f, 0.35f);
            // Both looks are built and handed over for every player; this template does not choose
            // between them.
            player->handVisual = BuildHandLook(scene, *root);
            player->humanoidVisual = BuildHumanoidLook(scene, *root);
            // Uses the capsule's radius, so the shadow fits the body that collides.
            AddBlobShadow(scene, root, 0.45f);
            return player;
          }};
}

}  // namespace content
