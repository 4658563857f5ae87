/*
 * Builds a sword gate from boxes, a world-space label panel, a trigger, a burst and a turret, and
 * the manager object for a level's gates. The gate's factory adds the SwordGate component first,
 * then stores a pointer to each part in it as the part is made, so the component can reach them
 * without searching. The reward boxes are not made with the gate: it gets their template and an
 * empty row to hold them.
 */
#include "content/templates/SwordGates.h"

#include "content/templates/CanvasParts.h"
#include "content/templates/MathGates.h"
#include "content/templates/TemplateShapes.h"
#include "content/templates/Turrets.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/core/config/TagsAndLayers.h"

// Sections: labels and boxes; gate; manager.

namespace content {
namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// Height of the opening: the posts end here and the top bar starts here, so the bar, trigger and
// turret are all placed from it.
constexpr float kGateHeight = 3.4f;
constexpr float kCanvasUnitsPerMetre = 100.f;
const vec4 kFrameColor{1.f, 0.78f, 0.2f, 1.f};

// A number on a coloured chip.
engine::ui::Text* Chip(engine::Scene& scene, engine::SceneObject* parent, const char* name, float y, const vec4& color) {
  engine::ui::Image* chip = CanvasPanel(scene, parent, name, {0.f, y}, {96.f, 36.f}, color);
  return CanvasLabel(scene, &chip->sceneObject(), "Value", {0.f, 0.f}, {96.f, 36.f}, 32.f);
}

// The panel in front of the gate: levels either side of the bar, the boxes below.
void BuildLabels(engine::Scene& scene, game::SwordGate& gate, engine::SceneObject* parent) {
  // A level may be built into a scene that has no UI yet (a tool, a test).
  if (!engine::ui::UISystem::Of(scene)) engine::ui::UISystem::Install(scene);
  // One object carries the rect, the canvas and the background image, and the labels hang under
  // it.
  auto* root = scene.CreateObject("Labels", parent);
  // Just in front of the gate's face (the runner sees its -z side).
  root->transform().SetLocalPosition(vec3(0.f, 1.85f, -0.2f));
  // Shrinks canvas units to metres, so sizes and offsets under this root are in hundredths of a
  // metre: a 280 unit height is 2.8 m.
  root->transform().SetLocalScale(vec3(1.f / kCanvasUnitsPerMetre));
  auto* rect = root->AddComponent<engine::ui::UIRect>();
  // With a 4 m gate this is 4 * 100 - 30 = 370 units, or 3.7 m, which fits between the posts'
  // inner faces.
  rect->sizeDelta = {kSwordGateWidth * kCanvasUnitsPerMetre - 30.f, 280.f};
  gate.canvas = root->AddComponent<engine::ui::Canvas>();
  gate.canvas->mode = engine::ui::CanvasMode::World;
  gate.canvasGradientBackgroundImage = root->AddComponent<engine::ui::Image>();
  gate.canvasGradientBackgroundImage->SetColor(vec4(0.1f, 0.12f, 0.3f, 0.85f));

  // The numbers sit at 150 either side and are 70 wide, so they reach 185, half the panel's 370,
  // and start 5 units beyond the bar's end at 110. Changing the gate's width does not move them.
  gate.currentLevelText = CanvasLabel(scene, root, "CurrentLevel", {-150.f, 85.f}, {70.f, 80.f}, 72.f);
  gate.nextLevelText = CanvasLabel(scene, root, "NextLevel", {150.f, 85.f}, {70.f, 80.f}, 72.f);
  engine::ui::Image* bar =
      CanvasPanel(scene, root, "ProgressBar", {0.f, 85.f}, {220.f, 44.f}, vec4(0.05f, 0.05f, 0.08f, 1.f));
  // 8 units smaller than the bar each way, which leaves a dark rim round the fill.
  gate.progressFillBar = CanvasFill(scene, &bar->sceneObject(), {212.f, 36.f}, vec4(0.3f, 0.95f, 0.4f, 1.f));

  // 350 units wide for a 370 unit panel. Three boxes of 104 with two gaps of 8 take 328; a fourth
  // would need 440.
  gate.swordIconsContainer = CanvasRect(scene, root, "Boxes", {0.f, -45.f}, {rect->sizeDelta.x - 20.f, 170.f});
  auto* row = gate.swordIconsContainer->sceneObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 8.f;
  row->childAlignment = engine::ui::ChildAlignment::MiddleCenter;
}

}  // namespace

// ---- Labels and boxes ---------------------------------------------------------------------------

engine::Template<game::SwordGateBoxUI> SwordGateBoxTemplate() {
  return {
      "SwordGateBox", [](engine::Scene& scene, engine::SceneObject* parent) {
        // The frame is the box's root, so the layout row places it and everything else in the box
        // moves with it.
        engine::ui::Image* frame = CanvasPanel(scene, parent, "SwordGateBox", {0.f, 0.f}, {104.f, 164.f}, kFrameColor);
        auto* box = frame->sceneObject().AddComponent<game::SwordGateBoxUI>();
        // 8 units smaller than the frame each way, so the frame's colour shows as a border.
        CanvasPanel(scene, &frame->sceneObject(), "Inner", {0.f, 0.f}, {96.f, 156.f}, vec4(0.15f, 0.17f, 0.35f, 1.f));
        box->imageComponent = CanvasPanel(scene, &frame->sceneObject(), "Icon", {0.f, 36.f}, {80.f, 80.f}, vec4(1.f));
        // The two chips are 36 high and their centres 36 apart, so they stack without a gap under
        // the icon.
        box->deflectCountText = Chip(scene, &frame->sceneObject(), "Deflect", -26.f, vec4(0.15f, 0.5f, 1.f, 1.f));
        box->damageCountText = Chip(scene, &frame->sceneObject(), "Damage", -62.f, vec4(0.95f, 0.25f, 0.2f, 1.f));
        return box;
      }};
}

// ---- Gate ---------------------------------------------------------------------------------------

engine::Template<game::SwordGate> SwordGateTemplate(int level, int rewardSwordCount) {
  // Both numbers are captured by value, so each gate spawned from this template gets the same
  // level and reward.
  return {"SwordGate", [level, rewardSwordCount](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("SwordGate", parent);
            root->SetLayer(game::TagsAndLayers::SwordGateLayerIndex());
            auto* gate = root->AddComponent<game::SwordGate>();
            gate->readableLinearLevel = level;
            gate->rewardSwordCount = rewardSwordCount;
            gate->gateBoxUITemplate = SwordGateBoxTemplate();
            const float w = kSwordGateWidth;
            // Captures locals by reference, which is fine because it is only called while this
            // factory runs. It returns the renderer, since that is what the gate keeps.
            auto part = [&](vec3 position, vec3 scale) {
              return AddPart(scene, root, engine::Shape::Box, position, scale, kFrameColor)
                  ->GetComponent<engine::MeshRenderer>();
            };
            // Centred 0.15 above the posts, so the 0.3 thick bar spans 3.4 to 3.7 m. The extra 0.3
            // of width covers the posts' outer halves, as they are centred on the gate's edges.
            gate->body = part(vec3(0.f, kGateHeight + 0.15f, 0.f), vec3(w + 0.3f, 0.3f, 0.35f));
            gate->leftStick = part(vec3(-w * 0.5f, kGateHeight * 0.5f, 0.f), vec3(0.3f, kGateHeight, 0.3f));
            gate->rightStick = part(vec3(w * 0.5f, kGateHeight * 0.5f, 0.f), vec3(0.3f, kGateHeight, 0.3f));
            BuildLabels(scene, *gate, root);

            gate->boxCollider = root->AddComponent<engine::BoxCollider>();
            gate->boxCollider->isTrigger = true;
            // Reaches from post centre to post centre and from the ground to the bar, but is only
            // 0.1 m deep along the road.
            gate->boxCollider->size = vec3(w, kGateHeight, 0.1f);
            gate->boxCollider->center = vec3(0.f, kGateHeight * 0.5f, 0.f);

            gate->consumeParticle =
                AddBurstParticles(scene, root, "ConsumeBurst", vec4(1.f, 0.85f, 0.3f, 1.f), 0.3f, 6.f, 0.8f);
            gate->consumeParticle->transform().SetLocalPosition(vec3(0.f, 1.6f, 0.f));
            gate->consumeParticle->duration = 0.2f;
            // All 40 particles come out at once at time 0.
            gate->consumeParticle->bursts = {{0.f, 40}};

            gate->turret = engine::Spawn(TurretTemplate(), root);
            // The turret is optional here: if the spawn gives null, the gate is still returned,
            // with a null turret. The height is the top face of the bar, and the half turn points
            // a head that rests along +z toward the runner on the -z side.
            if (gate->turret) {
              // On the top bar, its head at rest toward the runner.
              gate->turret->transform().SetLocalPosition(vec3(0.f, kGateHeight + 0.3f, 0.f));
              gate->turret->transform().SetLocalRotation(engine::Euler(0.f, 180.f, 0.f));
            }
            return gate;
          }};
}

// ---- Manager ------------------------------------------------------------------------------------

game::SwordGateManager* BuildSwordGateManager(engine::Scene& scene, engine::SceneObject* levelRoot) {
  // The manager gets its own child object under the level's root rather than sitting on the root
  // itself.
  auto* manager = scene.CreateObject("SwordGates", levelRoot)->AddComponent<game::SwordGateManager>();
  manager->bulletDecalParticleTemplate = BulletDecalTemplate();
  manager->bulletDecalMinMaxScale = {0.8f, 1.3f};
  return manager;
}

}  // namespace content
