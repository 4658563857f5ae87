/*
 * Builds the evolve turret and what belongs to it from plain shapes at the moment a template is
 * spawned. The mount's template is the outer one: it spawns a turret and a column of crates as its
 * own children, then copies the tuning from the look it was given. Crate fragments and mines are
 * not made with it. The crate and the mount just hold templates for them, to be spawned later in
 * play. The crate and its fragments take their measures from one shared size, so the broken blocks
 * fill the same space as the whole crate.
 */
#include "content/templates/EvolveTurrets.h"

#include "content/templates/HitFlash.h"
#include "content/templates/TemplateShapes.h"
#include "content/templates/Turrets.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/HealthSystem.h"

namespace content {

namespace {
using engine::Shape;
using engine::vec3;
using engine::vec4;

const vec4 kCrate{0.2f, 0.85f, 0.25f, 1.f};  // army green, bright enough to read on the road
const vec4 kNumber{1.f, 1.f, 1.f, 1.f};
const vec4 kPedestal{0.45f, 0.48f, 0.55f, 1.f};
const vec4 kMineBase{0.15f, 0.15f, 0.18f, 1.f};
const vec4 kMineDome{1.f, 0.15f, 0.15f, 1.f};

constexpr vec3 kCrateSize{2.f, 1.2f, 1.2f};
// Must stay above the crate's depth of 1.2, or neighbours in the column would overlap; 1.7 leaves
// a gap of 0.5.
constexpr float kCrateSpacing = 1.7f;  // centre to centre along the column
constexpr float kPedestalHeight = 1.6f;

}  // namespace

// The eight blocks are built at rest in the shape of the whole crate, so putting this object where
// a crate stood shows no jump.
engine::Template<game::EvolveTurretArmyCrateFrags> ArmyCrateFragsTemplate() {
  return {"ArmyCrateFrags", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("ArmyCrateFrags", parent);
            auto* frags = root->AddComponent<game::EvolveTurretArmyCrateFrags>();
            const vec3 half = kCrateSize * 0.5f;
            const auto mesh = engine::SharedMesh(Shape::Box);
            for (int x = 0; x < 2; ++x)
              for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z) {
                  // Centres of a 2 x 2 x 2 grid, centred on the origin in x and z but standing on
                  // it in y, as the crate's mesh does. With half = (1, 0.6, 0.6) that gives x =
                  // -0.5 or 0.5, y = 0.3 or 0.9 and z = -0.3 or 0.3.
                  const vec3 at((static_cast<float>(x) - 0.5f) * half.x, (static_cast<float>(y) + 0.5f) * half.y,
                                (static_cast<float>(z) - 0.5f) * half.z);
                  // Two percent under the grid step leaves a thin seam between blocks: 0.98 wide
                  // at a step of 1 along x.
                  engine::MeshRenderer* piece = AddShape(scene, root, Shape::Box, at, half * 0.98f, kCrate, "frag");
                  auto* body = piece->sceneObject().AddComponent<engine::RigidBody>();
                  body->SetConvexHull(mesh->Data().positions);
                  body->SetMass(1.f);
                  body->SetDrag(0.5f);
                  body->SetKinematic(true);  // rests until the effect is initialised
                  // Both lists are filled in the same order, so one index means the same block in
                  // each; keep the two pushes together.
                  frags->fragsRigidbodies.push_back(body);
                  frags->fragsMeshRenderers.push_back(piece);
                }
            return frags;
          }};
}

// The straps are 0.02 taller and deeper than the crate, so their faces stand 0.01 proud of it on
// each side and do not flicker against the crate's own faces.
engine::Template<game::EvolveTurretArmyCrate> ArmyCrateTemplate() {
  return {"ArmyCrate", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("ArmyCrate", parent);
            root->SetLayer(game::TagsAndLayers::EvolveTurretLayerIndex());
            // The crate's mesh sits on its own object, standing on the origin, so its local bounds
            // fit the trigger box and place the number.
            auto* renderer = root->AddComponent<engine::MeshRenderer>();
            // Made on the first spawn and shared by all later crates, so an edit to this mesh
            // would show on every one of them. Lifting the points by half the height makes the box
            // run from y = 0 to 1.2; the normals need no change, since a shift does not turn them.
            static const std::shared_ptr<engine::Mesh> mesh = [] {
              engine::MeshData box = engine::MakeBox(kCrateSize);
              for (glm::vec3& p : box.positions) p.y += kCrateSize.y * 0.5f;
              return std::make_shared<engine::Mesh>(std::move(box));
            }();
            renderer->SetMesh(mesh);
            renderer->SetSharedMaterial(SharedLitMaterial(kCrate));
            // Dark bands across the crate, like straps.
            for (float x : {-0.42f, 0.42f})
              AddShape(scene, root, Shape::Box, vec3(x * kCrateSize.x, kCrateSize.y * 0.5f, 0.f),
                       vec3(0.12f, kCrateSize.y + 0.02f, kCrateSize.z + 0.02f), vec4(0.1f, 0.35f, 0.12f, 1.f), "strap");
            root->AddComponent<game::HealthSystem>();
            // HitFlash looks for the HealthSystem on its own object when it starts, so the two
            // must sit on the same one.
            root->AddComponent<HitFlash>();
            auto* label = scene.CreateObject("Health", root);
            auto* text = label->AddComponent<engine::Text3D>();
            // Flat on the face toward the runner (a text turned to the camera would dip into the crate
            // seen from above).
            text->fontSize = 11.f;
            text->color = kNumber;
            auto* crate = root->AddComponent<game::EvolveTurretArmyCrate>();
            crate->crateFragTemplate = ArmyCrateFragsTemplate();
            return crate;
          }};
}

// A look and nothing more: the root gets no component here, so whoever spawns a mine has to give
// it its behaviour.
engine::ObjectTemplate MineTemplate() {
  return {"Mine", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Mine", parent);
            AddShape(scene, root, Shape::Cylinder, vec3(0.f, 0.06f, 0.f), vec3(0.5f, 0.06f, 0.5f), kMineBase, "base");
            AddShape(scene, root, Shape::Sphere, vec3(0.f, 0.14f, 0.f), vec3(0.3f), kMineDome, "dome");
            return root;
          }};
}

// The look is captured by value, so the template can be kept and spawned long after the caller's
// look is gone.
engine::Template<game::EvolveTurret> EvolveTurretTemplate(const EvolveTurretLook& look) {
  return {"EvolveTurret", [look](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("EvolveTurret", parent);
            auto* mount = root->AddComponent<game::EvolveTurret>();
            AddShape(scene, root, Shape::Box, vec3(0.f, kPedestalHeight * 0.5f, 0.f),
                     vec3(1.4f, kPedestalHeight, 1.4f), kPedestal, "pedestal");
            mount->turret = engine::Spawn(TurretTemplate(), root);
            // The pedestal runs from the ground to 1.6, and the turret's origin goes on its top.
            if (mount->turret) mount->turret->transform().SetLocalPosition(vec3(0.f, kPedestalHeight, 0.f));
            // The mount faces the runner along +z; the crates stand in front of it, the front crate
            // nearest the runner, each turned round so its number faces the runner too.
            for (int k = 0; k < look.crateCount; ++k) {
              game::EvolveTurretArmyCrate* crate = engine::Spawn(ArmyCrateTemplate(), root);
              // A crate that fails to spawn leaves a gap in the column but puts no null in the
              // list.
              if (!crate) continue;
              // Counts down so that the first crate in the list is the one farthest out. With
              // three crates the z values are 5.4, 3.7 and 2.0, and the last crate stands 2 in
              // front of the mount whatever the count.
              crate->transform().SetLocalPosition(
                  vec3(0.f, 0.f, 2.f + kCrateSpacing * static_cast<float>(look.crateCount - 1 - k)));
              crate->transform().SetLocalRotation(engine::AngleAxis(180.f, vec3(0.f, 1.f, 0.f)));
              mount->evolveTurretArmyCrates.push_back(crate);
            }
            mount->minScale = look.minScale;
            mount->maxScale = look.maxScale;
            mount->extraShootRange = look.extraShootRange;
            mount->scatterCountOnEvolveTrigger = look.mineCount;
            mount->scatterObjects = {MineTemplate()};
            return mount;
          }};
}

}  // namespace content
