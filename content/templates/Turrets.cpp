/*
 * Assembles gun turrets out of primitive shapes. Both functions return a recipe, and objects are
 * made only when it is spawned. The turret recipe puts the thrower and the visual controller on
 * one root, then builds a look per level beneath it, of which only the first starts active. The
 * road recipe spawns that same turret under a mount of its own.
 */
#include "content/templates/Turrets.h"

#include "content/templates/TemplateShapes.h"
#include "content/templates/Shots.h"
#include "engine/render/MeshRenderer.h"
#include "game/elements/TurretVisual.h"
#include "game/elements/TurretVisualController.h"
#include "game/player/ProjectileThrower.h"

namespace content {
namespace {

using engine::Shape;
using engine::vec3;
using engine::vec4;

const vec4 kPlinth{0.18f, 0.2f, 0.26f, 1.f};
const vec4 kBarrel{0.12f, 0.12f, 0.14f, 1.f};
const vec4 kRing{1.f, 1.f, 1.f, 1.f};  // tinted per owner through a property block
// Indexed by level in BuildLook, so raising kTurretLookCount needs a head colour added here for
// the new level.
const vec4 kHeads[kTurretLookCount] = {{1.f, 0.42f, 0.1f, 1.f}, {0.95f, 0.15f, 0.35f, 1.f}, {1.f, 0.8f, 0.1f, 1.f}};

// One look: a ring at the foot, then a head (which turns) with 1 + level barrels.
game::TurretVisual* BuildLook(engine::Scene& scene, engine::SceneObject* root, int level) {
  auto* lookObject = scene.CreateObject(engine::Str("Look ", level), root);
  auto* look = lookObject->AddComponent<game::TurretVisual>();
  // Levels 0, 1 and 2 give sizes 0.8, 1.0 and 1.2; the ring, housing, dome and muzzle distance all
  // follow from it.
  const float size = 0.8f + 0.2f * static_cast<float>(level);
  // The plinth's top is at 0.3 + 0.3 = 0.6, so a ring centred at 0.62 straddles that edge and
  // shows above it.
  look->groundedMeshRenderer =
      AddShape(scene, lookObject, Shape::Cylinder, vec3(0.f, 0.62f, 0.f), vec3(size * 1.3f, 0.06f, size * 1.3f), kRing, "ring");
  auto* head = scene.CreateObject("Head", lookObject);
  head->transform().SetLocalPosition(vec3(0.f, 0.7f + size * 0.5f, 0.f));
  // Housing, dome and barrels are children of the head and turn with it; the ring hangs on the
  // look itself and stays still.
  look->followingHeadTransform = &head->transform();
  AddShape(scene, head, Shape::Box, vec3(0.f), vec3(size, size * 0.7f, size), kHeads[level], "housing");
  AddShape(scene, head, Shape::Sphere, vec3(0.f, size * 0.35f, -size * 0.1f), vec3(size * 0.6f), kHeads[level], "dome");
  const int barrels = 1 + level;
  const float barrelLength = 0.6f + 0.15f * static_cast<float>(level);
  for (int b = 0; b < barrels; ++b) {
    // Spreads the barrels evenly about the middle, 0.24 apart: one sits at 0, two at -0.12 and
    // 0.12, three at -0.24, 0 and 0.24.
    const float x = (static_cast<float>(b) - static_cast<float>(barrels - 1) * 0.5f) * 0.24f;
    // The centre lies half a barrel length beyond the housing's front face, so the rear end meets
    // that face. At level 0 this is 0.4 + 0.3 = 0.7, and the barrel runs from 0.4 to 1.0.
    auto* barrel = AddShape(scene, head, Shape::Cylinder, vec3(x, 0.f, size * 0.5f + barrelLength * 0.5f),
                            vec3(0.14f, barrelLength * 0.5f, 0.14f), kBarrel, "barrel");
    // Tips the cylinder from upright to lying along the head's z, the direction in which its
    // centre was offset.
    barrel->transform().SetLocalRotation(engine::AngleAxis(90.f, vec3(1.f, 0.f, 0.f)));
  }
  // One point on the centre line serves all barrels of a look, 0.1 beyond their tips: 1.1 at level
  // 0 and 1.6 at level 2. It must follow any change to size or barrelLength.
  look->muzzlePoint = vec3(0.f, 0.f, size * 0.5f + barrelLength + 0.1f);
  return look;
}

}  // namespace

engine::Template<game::Turret> TurretTemplate() {
  return {"Turret", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Turret", parent);
            auto* turret = root->AddComponent<game::Turret>();
            turret->projectileThrower = root->AddComponent<game::ProjectileThrower>();
            turret->projectileThrower->projectileTemplate = AttackerShotTemplate(vec4(1.f, 0.55f, 0.1f, 1.f));
            turret->turretVisualController = root->AddComponent<game::TurretVisualController>();
            turret->turretBaseMeshRenderer =
                AddShape(scene, root, Shape::Cylinder, vec3(0.f, 0.3f, 0.f), vec3(1.1f, 0.3f, 1.1f), kPlinth, "plinth");
            for (int level = 0; level < kTurretLookCount; ++level) {
              game::TurretVisual* look = BuildLook(scene, root, level);
              // Looks are appended in level order, so the index in the controller's list equals
              // the level the look was built for.
              turret->turretVisualController->turretVisuals.push_back(look);
              if (level > 0) look->sceneObject().SetActive(false);  // until a visual level is set
            }
            return turret;
          }};
}

engine::Template<game::RoadTurret> RoadTurretTemplate() {
  return {"RoadTurret", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("RoadTurret", parent);
            auto* mount = root->AddComponent<game::RoadTurret>();
            // Spawned with the mount's object as parent, so the turret moves with the mount.
            mount->turret = engine::Spawn(TurretTemplate(), root);
            return mount;
          }};
}

}  // namespace content
