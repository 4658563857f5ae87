/*
 * Makes templates for three things on the road: a standing obstacle, one that slides from side to
 * side, and a speed band. The first two are put together from the same helpers: a trigger box, the
 * health and hit flash, and an optional rotator. Their component stays on the root, while whatever
 * spins or slides is a child. When the trigger sits on that child, a listener there relays its
 * contacts to the component. The speed band takes no hits and draws its look from a mesh and two
 * materials shared between bands.
 */
#include "content/templates/Obstacles.h"

#include <algorithm>
#include <memory>

#include "content/templates/BlobShadow.h"
#include "content/templates/HitFlash.h"
#include "content/templates/TemplateShapes.h"
#include "engine/physics/Collider.h"
#include "engine/render/ImageRGBA.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/HealthSystem.h"
#include "game/utilities/PhysicEventsListener.h"

// Sections: shared parts; static looks; dynamic obstacle; speed band.

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

// ---- Shared parts -------------------------------------------------------------------------------

// The one trigger of an obstacle, on `object` (which joins the obstacle layer).
engine::BoxCollider* AddObstacleTrigger(engine::SceneObject& object, const vec3& center, const vec3& size) {
  // Centre and size are local to the object, so a trigger on a spinning or sliding child travels
  // with it.
  object.SetLayer(game::TagsAndLayers::ObstacleLayerIndex());
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = center;
  box->size = size;
  return box;
}

// The hits and, when the trigger is on another object, the relay of its contacts.
void AddHits(game::ObstacleBase& obstacle, game::HealthSystem*& health, engine::SceneObject& triggerObject) {
  // The health pointer is a reference to the obstacle's own field, so each kind of obstacle can
  // pass its own and have it filled here.
  health = obstacle.sceneObject().AddComponent<game::HealthSystem>();
  obstacle.sceneObject().AddComponent<HitFlash>();
  // A barrier has its trigger on the root and gets no relay; the spinner's arm and the sliding
  // body are children and need one.
  if (&triggerObject != &obstacle.sceneObject())
    obstacle.contactRelay = triggerObject.AddComponent<game::PhysicEventsListener>();
}

game::ObstacleRotator* AddRotator(engine::SceneObject& root, engine::Transform& spinning, float speed,
                                  game::ObstacleRotator::Axis axis) {
  // A speed of zero or less means no rotator at all, and the caller's field becomes null. Negative
  // speeds therefore do not spin the other way.
  if (speed <= 0.f) return nullptr;
  auto* rotator = root.AddComponent<game::ObstacleRotator>();
  rotator->rotatingObject = &spinning;
  rotator->rotationSpeed = speed;
  rotator->rotationAxis = axis;
  return rotator;
}

// ---- Static looks -------------------------------------------------------------------------------

const vec4 kRed{0.9f, 0.15f, 0.12f, 1.f};
const vec4 kWhite{0.95f, 0.95f, 0.95f, 1.f};
const vec4 kSteel{0.35f, 0.37f, 0.42f, 1.f};

// The board and posts under `look`; the trigger on the root.
engine::SceneObject* BuildBarrier(engine::Scene& scene, engine::SceneObject* root, engine::SceneObject* look) {
  for (float x : {-0.85f, 0.85f})
    AddPart(scene, look, engine::Shape::Cylinder, {x, 0.55f, 0.f}, {0.12f, 0.55f, 0.12f}, kSteel);
  // Alternating stripes along the board read as a barrier from afar.
  for (int i = 0; i < 5; ++i)
    AddPart(scene, look, engine::Shape::Box, {-0.8f + 0.4f * static_cast<float>(i), 0.85f, 0.f}, {0.4f, 0.4f, 0.12f},
            i % 2 ? kWhite : kRed);
  // The five boards are 0.4 m wide and centred from -0.8 to 0.8, so they span -1 to 1, just the
  // trigger's 2 m width. Its height of 0 to 1.2 m takes in the board's top edge at 1.05 m.
  AddObstacleTrigger(*root, {0.f, 0.6f, 0.f}, {2.f, 1.2f, 0.4f});
  return root;
}

// The post stands still under the root; the arm is `look`, with the trigger on it.
engine::SceneObject* BuildSpinner(engine::Scene& scene, engine::SceneObject* root, engine::SceneObject* look) {
  AddPart(scene, root, engine::Shape::Cylinder, {0.f, 0.45f, 0.f}, {0.35f, 0.45f, 0.35f}, kSteel);
  // The arm's object sits on the post's axis, so a turn about Y sweeps both ends around the post.
  look->transform().SetLocalPosition({0.f, 0.7f, 0.f});
  AddPart(scene, look, engine::Shape::Box, {0.f, 0.f, 0.f}, {3.f, 0.25f, 0.3f}, kRed);
  for (float x : {-1.5f, 1.5f}) AddPart(scene, look, engine::Shape::Sphere, {x, 0.f, 0.f}, vec3(0.4f), kWhite);
  // The box is taller than the arm: 0.8 m against 0.25 m, covering 0.3 to 1.1 m above the ground.
  AddObstacleTrigger(*look, {0.f, 0.f, 0.f}, {3.2f, 0.8f, 0.45f});
  // Returning the arm and not the root is what makes AddHits set up the contact relay.
  return look;
}

}  // namespace

const std::vector<std::string>& StaticObstacleLooks() {
  // The template tests for "spinner" alone and builds the barrier for any other name, so a look
  // added here also needs its own case there.
  static const std::vector<std::string> looks{"barrier", "spinner"};
  return looks;
}

engine::Template<game::ObstacleStatic> StaticObstacleTemplate(const std::string& look, float spinSpeed,
                                                              game::ObstacleRotator::Axis axis) {
  // The look's name is captured by copy, since the template may be used after the caller's string
  // is gone.
  return {"ObstacleStatic", [look, spinSpeed, axis](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("ObstacleStatic", parent);
            auto* obstacle = root->AddComponent<game::ObstacleStatic>();
            auto* shape = scene.CreateObject("Look", root);
            engine::SceneObject* triggerObject =
                look == "spinner" ? BuildSpinner(scene, root, shape) : BuildBarrier(scene, root, shape);
            // This has to follow the building of the look, which decides the object that carries
            // the trigger.
            AddHits(*obstacle, obstacle->healthSystem, *triggerObject);
            obstacle->rotator = AddRotator(*root, shape->transform(), spinSpeed, axis);
            return obstacle;
          }};
}

// ---- Dynamic obstacle ---------------------------------------------------------------------------

engine::Template<game::ObstacleDynamic> DynamicObstacleTemplate(const DynamicObstacleSettings& settings) {
  return {"ObstacleDynamic", [settings](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("ObstacleDynamic", parent);
            auto* obstacle = root->AddComponent<game::ObstacleDynamic>();
            // Body, studs, trigger and shadow all hang on the mover, so they slide as one while
            // the root keeps its place on the road.
            auto* mover = scene.CreateObject("Mover", root);
            const float s = kDynamicObstacleSize;
            AddPart(scene, mover, engine::Shape::Box, {0.f, s * 0.5f, 0.f}, vec3(s), {1.f, 0.55f, 0.1f, 1.f});
            // Dark studs on its faces mark it as something to dodge.
            for (float x : {-0.35f, 0.35f})
              AddPart(scene, mover, engine::Shape::Sphere, {x * s, s * 0.5f, -s * 0.5f}, vec3(0.25f), {0.2f, 0.2f, 0.22f, 1.f});
            // The trigger matches the body exactly; both are centred at half the size, so they
            // rest on the ground.
            AddObstacleTrigger(*mover, {0.f, s * 0.5f, 0.f}, vec3(s));
            AddBlobShadow(scene, mover, s * 0.7f);
            AddHits(*obstacle, obstacle->healthSystem, *mover);
            obstacle->movingObject = &mover->transform();
            // Both ends are local to the root, with x running across it.
            obstacle->start = vec3(settings.startX, 0.f, 0.f);
            obstacle->end = vec3(settings.endX, 0.f, 0.f);
            obstacle->moveSpeed = settings.moveSpeed;
            obstacle->ease = settings.ease;
            // Puts the body at its starting end at once, so that it does not first appear at the
            // root's centre.
            mover->transform().SetLocalPosition(obstacle->start);
            // The spin turns the same object that slides; about Y the cube stays flat on the
            // ground as it turns.
            obstacle->rotator = AddRotator(*root, mover->transform(), settings.spinSpeed, game::ObstacleRotator::Axis::Y);
            return obstacle;
          }};
}

// ---- Speed band ---------------------------------------------------------------------------------

namespace {

// A flat 1 x 1 square on the ground facing up, its texture's v running along +z.
std::shared_ptr<engine::Mesh> StripMesh() {
  // Built on the first call and shared by the bands. At 1 x 1, the scale of the object it is drawn
  // on gives its size in metres.
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    engine::MeshData m;
    m.positions = {{-0.5f, 0.f, -0.5f}, {0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {-0.5f, 0.f, 0.5f}};
    m.normals.assign(4, vec3(0.f, 1.f, 0.f));
    m.uvs = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    m.indices = {0, 1, 2, 0, 2, 3};
    // The triangles are turned to agree with the normals, so these must be filled in first.
    engine::OrientTrianglesToNormals(m);
    return engine::Mesh::Create(std::move(m));
  }();
  return mesh;
}

// Two chevrons a tile, pointing toward growing v, in the red channel (the two-colour map's mask).
engine::ImageRGBA ArrowMask() {
  constexpr int kSize = 64;
  engine::ImageRGBA image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres: u runs from about -0.49 to 0.49 around the middle of the tile, v
      // from just above 0 to just below 1.
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / kSize;
      bool arrow = false;
      // The tips are half a tile apart, so the spacing stays even from one tile to the next: after
      // 0.92 comes 1.42.
      for (float tip : {0.42f, 0.92f}) {
        // The front edge falls back by 0.8 per unit of u away from the middle, which bends the bar
        // into a chevron. For the tip at 0.42, the middle is filled from v = 0.26 to 0.42, and at
        // u = 0.3 from 0.02 to 0.18.
        const float behind = tip - std::abs(u) * 0.8f - v;  // how far behind the chevron's front edge
        arrow = arrow || (std::abs(u) < 0.38f && behind >= 0.f && behind < 0.16f);
      }
      std::uint8_t* p = image.At(x, y);
      p[0] = arrow ? 255 : 0;
      p[1] = p[2] = 0;
      p[3] = 255;
    }
  return image;
}

// The epoch tells which renderer the two materials were made for.
struct BandMaterials {
  std::shared_ptr<engine::Material> forward, backward;
  std::uint64_t epoch = 0;
};

// Made once per renderer: a texture of an earlier renderer is gone with it.
const BandMaterials& SpeedBandMaterials() {
  static BandMaterials materials;
  // The two materials are made together, so testing one of them is enough.
  if (!materials.forward || materials.epoch != engine::Renderer::Epoch()) {
    const engine::TextureId mask = engine::Renderer::Current().CreateTexture(ArrowMask(), true);
    auto make = [mask](const vec4& ground, const vec4& arrows, const char* name) {
      auto material = engine::Material::Create(engine::ShaderKind::Lit, ground, name);
      material->SetColor(engine::property::kSecondaryColor, arrows);
      material->SetTexture(engine::property::kDoubleColorMap, mask);
      return material;
    };
    materials.forward = make({0.1f, 0.65f, 0.3f, 1.f}, {1.f, 0.92f, 0.25f, 1.f}, "SpeedBandForward");
    materials.backward = make({0.85f, 0.2f, 0.15f, 1.f}, {0.25f, 0.05f, 0.05f, 1.f}, "SpeedBandBackward");
    materials.epoch = engine::Renderer::Epoch();
  }
  return materials;
}

}  // namespace

engine::Template<game::ObstacleSpeedBand> SpeedBandTemplate(game::ObstacleSpeedBand::Direction direction, float length,
                                                           float width) {
  return {"ObstacleSpeedBand", [direction, length, width](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("ObstacleSpeedBand", parent);
            auto* band = root->AddComponent<game::ObstacleSpeedBand>();
            auto* strip = scene.CreateObject("Strip", root);
            strip->transform().SetLocalPosition({0.f, 0.02f, 0.f});  // just above the road
            // Fetched when a band is built and not when the template is made, so the materials
            // belong to the renderer in use at that moment.
            const BandMaterials& materials = SpeedBandMaterials();
            band->forwardMaterial = materials.forward;
            band->backwardMaterial = materials.backward;
            band->visualRenderer = strip->AddComponent<engine::MeshRenderer>(StripMesh(), materials.forward);
            // The unit box has the same footprint as the strip's square and sits on the same
            // object, so scaling the strip keeps picture and trigger in step.
            band->triggerArea = AddObstacleTrigger(*strip, {0.f, 0.5f, 0.f}, vec3(1.f));
            band->slideDirection = direction;
            band->length = length;
            band->width = width;
            // Comes last, once the direction, sizes, renderer and trigger are in place for it to
            // work with.
            band->Validate();
            return band;
          }};
}

}  // namespace content
