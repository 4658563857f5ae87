/*
 * Builds a fixed showcase scene in one pass, with positions chosen for a camera that is placed
 * once and not moved here. AddShape makes the mesh objects, while the texts, sprite and particles
 * are set up by hand. After the build, Spin is the one component defined here that changes
 * anything per frame. The UI demo is added last, into the same scene.
 */
#include "content/demo/RenderDemo.h"

#include "content/demo/DemoStage.h"
#include "content/demo/UiDemo.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteAtlas.h"

namespace content {
namespace {

// Turns its object about world up, so the demo shows motion (and that frames are fresh).
class Spin final : public engine::Component {
 public:
  float degreesPerSecond = 40.f;
  // Scaling by the frame time keeps the speed independent of frame rate: 40 degrees per second is
  // a full turn in 9 seconds. World space keeps the axis vertical even for an object that was
  // tilted first, as the ring is.
  void Update() override { transform().Rotate({0.f, degreesPerSecond * engine::Time::DeltaTime(), 0.f}, engine::Space::World); }
};

engine::SceneObject* AddShape(engine::Scene& scene, const char* name, engine::Shape shape, const glm::vec3& position,
                              const glm::vec3& scale, std::shared_ptr<engine::Material> material) {
  engine::SceneObject* object = scene.CreateObject(name);
  object->transform().SetPosition(position);
  object->transform().SetLocalScale(scale);
  // The mesh is shared per shape and the material may be shared between objects, so changing
  // either through one object shows on the others that use it.
  object->AddComponent<engine::MeshRenderer>(engine::SharedMesh(shape), std::move(material));
  return object;
}

}  // namespace

void BuildRenderDemo(engine::Scene& scene) {
  engine::Scene::BuildScope build(scene);

  engine::SceneObject* cameraObject = &AddDemoCameraAndSun(scene, 200.f, 20.f, 90.f)->sceneObject();
  cameraObject->transform().SetPosition({0.f, 7.f, -9.f});
  cameraObject->transform().LookAt({0.f, 1.f, 8.f});

  using engine::Material;
  using engine::ShaderKind;
  // With a thickness of 0.2 centred at -0.1, the top surface lies at height 0, which the heights
  // of the other objects count on.
  AddShape(scene, "Ground", engine::Shape::Box, {0.f, -0.1f, 60.f}, {10.f, 0.2f, 150.f},
           Material::Create(ShaderKind::Lit, {0.55f, 0.6f, 0.62f, 1.f}));
  const glm::vec4 colors[] = {{0.9f, 0.2f, 0.2f, 1.f}, {0.2f, 0.7f, 0.3f, 1.f}, {0.2f, 0.4f, 0.9f, 1.f},
                              {0.95f, 0.75f, 0.15f, 1.f}};
  std::shared_ptr<Material> boxMaterials[4];
  // Four materials serve all 32 boxes.
  for (int i = 0; i < 4; ++i) boxMaterials[i] = Material::Create(ShaderKind::Lit, colors[i]);
  // Two rows of boxes running into the fog.
  for (int i = 0; i < 16; ++i)
    for (float side : {-1.f, 1.f}) {
      const float z = 4.f + i * 7.f;
      // The distance from the middle cycles through 3, 3.6 and 4.2, so the outermost box reaches
      // 4.95 and stays on the ground, whose half width is 5. The right side is one colour ahead:
      // row 0 has colour 0 on the left and 1 on the right, and row 3 has 3 and 0.
      AddShape(scene, "Box", engine::Shape::Box, {side * (3.f + (i % 3) * 0.6f), 0.75f, z}, glm::vec3(1.5f),
               boxMaterials[(i + (side > 0 ? 1 : 0)) % 4]);
    }

  engine::SceneObject* ring = AddShape(scene, "Ring", engine::Shape::Torus, {0.f, 1.6f, 10.f}, glm::vec3(2.5f),
                                       Material::Create(ShaderKind::Lit, {1.f, 0.45f, 0.1f, 1.f}));
  ring->transform().SetEulerAngles({90.f, 0.f, 0.f});
  ring->AddComponent<Spin>();

  engine::SceneObject* title = scene.CreateObject("Title");
  title->transform().SetPosition({0.f, 4.6f, 8.f});
  // Copying the camera's rotation once is enough to face the text to the view, as the camera stays
  // put; a moving camera would need it updated.
  title->transform().SetRotation(cameraObject->transform().Rotation());
  auto* text = title->AddComponent<engine::Text3D>();
  text->text = "Deflect Runner";
  text->fontSize = 12.f;
  text->color = {1.f, 1.f, 1.f, 1.f};

  // A money note over the ring: the coin icon inline, as the UI shows it.
  engine::SceneObject* note = scene.CreateObject("MoneyNote");
  note->transform().SetPosition({-2.8f, 2.9f, 8.f});
  note->transform().SetRotation(cameraObject->transform().Rotation());
  auto* noteText = note->AddComponent<engine::Text3D>();
  noteText->text = "<color=#FFE066>+25</color> <sprite=0>";
  noteText->fontSize = 9.f;

  // A world sprite beside it: the coin icon of the UI atlas on a flat quad.
  engine::SceneObject* coinSprite = scene.CreateObject("CoinSprite");
  coinSprite->transform().SetPosition({2.8f, 2.9f, 8.f});
  coinSprite->transform().SetRotation(cameraObject->transform().Rotation());
  auto* sprite = coinSprite->AddComponent<engine::SpriteRenderer>();
  engine::ui::SpriteAtlas& atlas = engine::ui::SpriteAtlas::Default();
  // If the atlas has no such sprite, the object still exists but keeps its default texture and
  // coordinates.
  if (const engine::ui::Sprite* coin = atlas.Get(atlas.Find("coin"))) {
    sprite->texture = atlas.Texture();
    sprite->uvMin = coin->uvTopLeft;
    sprite->uvMax = coin->uvBottomRight;
  }
  sprite->size = glm::vec2(1.2f);

  engine::SceneObject* fountain = scene.CreateObject("Fountain");
  fountain->transform().SetPosition({0.f, 0.3f, 4.f});
  fountain->transform().SetEulerAngles({-90.f, 0.f, 0.f});  // emit upwards
  auto* particles = fountain->AddComponent<engine::ParticleSystem>();
  particles->rateOverTime = 60.f;
  particles->startSpeed = {4.f, 6.f};
  particles->startLifetime = {1.f, 1.6f};
  particles->startSize = {0.25f, 0.4f};
  particles->gravityModifier = 0.8f;
  particles->simulationSpace = engine::SimulationSpace::World;
  // The burst of 40 at time zero fills the fountain at once. The steady rate alone would need over
  // a second to build up to about 78 live particles, which is 60 per second times a mean life of
  // 1.3 s.
  particles->bursts = {{0.f, 40}};
  particles->colorOverLifetime.colorKeys = {{0.f, {1.f, 0.95f, 0.3f}}, {1.f, {1.f, 0.25f, 0.1f}}};
  // Particles stay nearly opaque for the first 80 percent of their life, then fade out in the
  // rest.
  particles->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {0.8f, 0.8f}, {1.f, 0.f}};

  BuildUiDemo(scene);
}

}  // namespace content
