#include "content/templates/PreEnding.h"

#include "content/templates/Enemies.h"
#include "content/templates/TemplateShapes.h"
#include "content/templates/Turrets.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/Turret.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RunnerLevel.h"

namespace content {

namespace {
using engine::Shape;
using engine::vec3;
using engine::vec4;

const vec4 kBlock{0.12f, 0.55f, 1.f, 1.f};  // bright blue, apart from the grey road and the green crates
const vec4 kBlockTrim{0.7f, 0.88f, 1.f, 1.f};
const vec4 kNumber{1.f, 1.f, 1.f, 1.f};
const vec4 kNumberPlate{0.05f, 0.2f, 0.45f, 1.f};
const vec4 kNotes{0.2f, 0.85f, 0.3f, 1.f};
const vec4 kBand{1.f, 0.82f, 0.15f, 1.f};
const vec4 kPost{0.92f, 0.92f, 0.95f, 1.f};
const vec4 kFlag{1.f, 0.78f, 0.1f, 1.f};
const vec4 kFlagText{0.15f, 0.1f, 0.05f, 1.f};

constexpr float kTurretScale = 0.7f;
// A turret's head rests along its local +z; the blocks stand unturned on a road that runs along +z,
// so the turret turns half a circle to rest facing the oncoming runner and can fire as soon as the
// runner is in its zone.
const engine::quat kTurretTurn = engine::Euler(0.f, 180.f, 0.f);
constexpr float kSignHeight = 3.4f;

// The body stands on its object's origin, so its local y is 0 at full health and the bounds' height
// is the block's.
engine::MeshRenderer* AddBody(engine::Scene& scene, engine::SceneObject* root) {
  const auto& size = kPreEndingBlockSize;
  auto* body = scene.CreateObject("Body", root);
  // The mesh is static, so it is built once from the shared block size and used by each later
  // block. Its box is raised by half its height, which puts the bottom face at y 0.
  static const std::shared_ptr<engine::Mesh> mesh = MergedBoxes({
      {vec3(0.f, size.objectHeight * 0.5f, 0.f), vec3(size.objectWidth, size.objectHeight, size.objectLength)},
  });
  auto* renderer = body->AddComponent<engine::MeshRenderer>(mesh, SharedLitMaterial(kBlock));
  // Light edges along the top, so neighbouring blocks read apart.
  for (float z : {-0.5f, 0.5f})
    AddShape(scene, body, Shape::Box, vec3(0.f, size.objectHeight - 0.05f, z * (size.objectLength - 0.04f)),
             vec3(size.objectWidth + 0.02f, 0.1f, 0.08f), kBlockTrim, "trim");
  // The trims are children of the body, so moving the returned renderer's object moves them too.
  return renderer;
}

// The number rides on the turret's base, on the block's front face just below its top, so it stays in
// sight (and upright) as the block sinks. The turret is turned toward the runner; the number's holder
// turns back, so it is laid out in the block's own frame.
engine::Text3D* AddHealthNumber(engine::Scene& scene, engine::SceneObject* turret) {
  const auto& size = kPreEndingBlockSize;
  auto* front = scene.CreateObject("Front", turret);
  front->transform().SetLocalRotation(glm::inverse(kTurretTurn));
  const float y = -0.42f / kTurretScale;
  const float z = -(size.objectLength * 0.5f + 0.02f) / kTurretScale;
  AddShape(scene, front, Shape::Box, vec3(0.f, y, z + 0.02f / kTurretScale),
           vec3(size.objectWidth * 0.86f, 0.72f, 0.02f) / kTurretScale, kNumberPlate, "number plate");
  auto* label = scene.CreateObject("Health", front);
  label->transform().SetLocalPosition(vec3(0.f, y, z - 0.01f / kTurretScale));
  auto* text = label->AddComponent<engine::Text3D>();
  text->fontSize = 7.f / kTurretScale;
  text->color = kNumber;
  return text;
}

}  // namespace

engine::Template<game::PreEndingRoadCollectable> PreEndingMoneyPileTemplate() {
  return {"PreEndingMoneyPile", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("MoneyPile", parent);
            // A trigger, so the runner passes through the pile and is not stopped by it.
            auto* trigger = root->AddComponent<engine::SphereCollider>();
            trigger->center = vec3(0.f, 0.4f, 0.f);
            trigger->radius = 0.8f;
            trigger->isTrigger = true;
            // Three bundles of notes, each with its gold band, stacked slightly askew.
            const vec3 bundle(0.9f, 0.22f, 0.5f);
            for (int k = 0; k < 3; ++k) {
              // Bundles are 0.22 high and set 0.23 apart, at y 0.12, 0.35 and 0.58, leaving a thin
              // gap between them.
              const float y = 0.12f + 0.23f * static_cast<float>(k);
              auto* notes = AddShape(scene, root, Shape::Box, vec3(0.f, y, 0.f), bundle, kNotes, "notes");
              // Gives turns of -20, 5 and 30 degrees about the upright axis.
              notes->transform().SetLocalRotation(engine::AngleAxis(static_cast<float>(k) * 25.f - 20.f, vec3(0.f, 1.f, 0.f)));
              // The band is a child of the notes and inherits their scale. Dividing by the
              // bundle's width undoes that, giving a band 0.16 m wide, while 1.05 makes it stand
              // out 5 percent beyond the notes in height and depth.
              AddShape(scene, &notes->sceneObject(), Shape::Box, vec3(0.f), vec3(0.16f / bundle.x, 1.05f, 1.05f), kBand, "band");
            }
            auto* pile = root->AddComponent<game::PreEndingRoadCollectable>();
            pile->moneyBlastParticleTemplate = MoneyBlastTemplate();
            pile->fadingNotificationSpawnPoint = vec3(0.f, 1.5f, 0.f);
            return pile;
          }};
}

engine::Template<game::PreEndingRoadBreakable> PreEndingBreakableTemplate() {
  engine::Template<game::PreEndingRoadBreakable> tmpl{
      "PreEndingBreakable", [](engine::Scene& scene, engine::SceneObject* parent) {
        const auto& size = kPreEndingBlockSize;
        auto* root = scene.CreateObject("PreEndingBreakable", parent);
        root->SetLayer(game::TagsAndLayers::PreEndingBreakableLayerIndex());
        auto* block = root->AddComponent<game::PreEndingRoadBreakable>();
        block->objectWidth = size.objectWidth;
        block->objectLength = size.objectLength;
        block->objectHeight = size.objectHeight;
        block->breakableRenderer = AddBody(scene, root);
        block->turret = engine::Spawn(TurretTemplate(), root);
        if (block->turret) {
          engine::Transform& t = block->turret->transform();
          t.SetLocalPosition(vec3(0.f, size.objectHeight, 0.f));
          t.SetLocalRotation(kTurretTurn);
          t.SetLocalScale(vec3(kTurretScale));
          block->turret->SetActiveTurretVisualGroundedMeshRendererColor(kBlockTrim);  // its ring matches the block
          block->healthText = AddHealthNumber(scene, &block->turret->sceneObject());
        }
        block->finishRoadCollectable = engine::Spawn(PreEndingMoneyPileTemplate(), root);
        engine::ParticleSystem* chips = AddBurstParticles(scene, root, "Chips", kBlock, 0.3f, 7.f, 0.9f);
        chips->transform().SetLocalPosition(vec3(0.f, size.objectHeight * 0.5f, 0.f));
        chips->duration = 1.f;
        chips->bursts = {{0.f, 40}};
        chips->gravityModifier = 1.2f;
        chips->startColorMax = kBlockTrim;
        block->destroyParticle = chips;
        return block;
      }};
  tmpl.data = engine::TemplateData::Of(kPreEndingBlockSize);
  return tmpl;
}

engine::ObjectTemplate HighScoreSignTemplate() {
  return {"HighScoreSign", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("HighScoreSign", parent);
            // The cylinder's y scale is half the wanted height, as its mesh is two units tall;
            // centred at 1.7, the post runs from 0 to 3.4.
            AddShape(scene, root, Shape::Cylinder, vec3(0.f, kSignHeight * 0.5f, 0.f), vec3(0.14f, kSignHeight * 0.5f, 0.14f),
                     kPost, "post");
            AddShape(scene, root, Shape::Sphere, vec3(0.f, kSignHeight + 0.06f, 0.f), vec3(0.26f), kFlag, "knob");
            // The flag hangs off the road's edge, above the blocks, its word toward the runner.
            const vec3 flagAt(-0.85f, kSignHeight - 0.45f, 0.f);
            // The flag spans x -1.65 to -0.05, so its inner edge meets the post, and y 2.55 to
            // 3.35, just under the post's top.
            AddShape(scene, root, Shape::Box, flagAt, vec3(1.6f, 0.8f, 0.06f), kFlag, "flag");
            auto* label = scene.CreateObject("Label", root);
            // The flag's face is 0.03 from its centre, so the word floats 0.02 before it and is
            // not buried in the box.
            label->transform().SetLocalPosition(flagAt + vec3(0.f, 0.f, -0.05f));
            auto* text = label->AddComponent<engine::Text3D>();
            text->text = "BEST";
            text->fontSize = 5.f;
            text->color = kFlagText;
            return root;
          }};
}

void SetUpHighScoreSign(game::HighScoreTracker& tracker) {
  tracker.highScoreSignTemplate = HighScoreSignTemplate();
  // The road is looked up at each call and not captured here, so this setup may run before the
  // level has its road.
  tracker.depthPosition = [](game::RunnerLevel& level, int depthIndex) -> std::optional<engine::vec3> {
    // A level without a road manager is treated like one without this road: the result is empty,
    // and the caller must check for it before placing the sign.
    game::PreEndingSplineRoad* road = level.roadManager ? level.roadManager->PreEndingRoad() : nullptr;
    if (!road) return std::nullopt;
    return road->GetPositionForDepth(depthIndex);
  };
}

}  // namespace content
