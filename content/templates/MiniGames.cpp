/*
 * Builds the harvest mini game's scene objects in code: the manager, the crate template and the
 * station by the road. BuildHarvestMiniGame comes first, because BuildHarvestStation looks for the
 * HarvestMiniGame on the object it is given and hands it the gate, the consume station and the
 * road placement. The gate's posts and bar start as unit boxes at the origin. LayOutHarvestStation
 * gives them their real places and sizes, so it has to run after the placement knows its road
 * distance. It finds the gate and the machine by component and the gate's parts by object name.
 */
#include "content/templates/MiniGames.h"

#include <algorithm>

#include "content/templates/CanvasParts.h"
#include "content/templates/TemplateShapes.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/ConveyorBelt.h"
#include "game/elements/ItemConsumeStation.h"
#include "game/elements/MiniGameEntryGate.h"
#include "game/elements/MiniGameItemManager.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerLevel.h"
#include "game/runner/RunnerLevelObjectTransform.h"

// Sections: manager; crates; station (gate, belt and machine); layout.

namespace content {
namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// The panel is laid out in canvas units and its object is scaled by the inverse, so 100 units come
// out as one metre: a label 360 units wide is 3.6 m in the world.
constexpr float kCanvasUnitsPerMetre = 100.f;
constexpr float kGateHeight = 3.6f;
constexpr float kPanelHeight = 1.3f;  // metres
constexpr float kBeltWidth = 1.1f;
constexpr float kBeltHeight = 0.45f;
// With a belt 1.1 m wide, its inner edge lies 0.55 - 0.2 = 0.35 m inside the road's edge.
constexpr float kBeltOutset = 0.2f;  // metres from the road's edge out to the belt's centre line
const vec4 kGateColor{0.2f, 0.75f, 0.95f, 1.f};
const vec4 kMachineColor{0.95f, 0.45f, 0.2f, 1.f};

// Diagonal stripes in the red channel: the mask that blends the belt's two colours.
engine::ImageRGBA StripeMask() {
  // The pattern repeats after 16 pixels in x and 8 in y. Both divide 32, so the stripes run on
  // without a seam when the texture tiles; keep that when changing the size or the period.
  constexpr int kSize = 32;
  engine::ImageRGBA image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      std::uint8_t* p = image.At(x, y);
      // Two pixels in x shift the pattern by one row, which gives the slant. At y = 3, x = 0 gives
      // 3 and is a stripe, while x = 2 gives 4 and is not.
      const bool stripe = ((x / 2 + y) % 8) < 4;
      p[0] = stripe ? 255 : 0;
      p[1] = p[2] = 0;
      p[3] = 255;
    }
  return image;
}

// One mask texture per installed renderer (a new renderer starts without the old one's textures).
engine::TextureId StripeTexture() {
  static engine::TextureId texture;
  static std::uint64_t epoch = 0;
  // A handle that is set can still belong to an earlier renderer, so the epoch is compared as
  // well.
  if (!texture || epoch != engine::Renderer::Epoch()) {
    texture = engine::Renderer::Current().CreateTexture(StripeMask(), false);
    epoch = engine::Renderer::Epoch();
  }
  return texture;
}

// Each call makes a new material, so surface and rails can differ in colour while sharing the one
// mask texture.
std::shared_ptr<engine::Material> BeltMaterial(const vec4& color, const vec4& stripes) {
  auto material = engine::Material::Create(engine::ShaderKind::Lit, color, "ConveyorBelt");
  material->SetColor(engine::property::kSecondaryColor, stripes);
  material->SetTexture(engine::property::kDoubleColorMap, StripeTexture());
  return material;
}

// The gate: posts, a top bar and the panel between them (sized to the road by the layout).
game::MiniGameEntryGate* BuildGate(engine::Scene& scene, engine::SceneObject* parent) {
  auto* root = scene.CreateObject("EntryGate", parent);
  auto* gate = root->AddComponent<game::MiniGameEntryGate>();
  gate->fadeOutDuration = 0.4f;
  // LayOutHarvestStation matches these names as strings. A part renamed here alone would stay a
  // unit box at the gate's origin.
  for (const char* name : {"LeftPost", "RightPost", "TopBar"})
    AddShape(scene, root, engine::Shape::Box, vec3(0.f), vec3(1.f), kGateColor, name);

  // A UI system already in the scene is kept; one is installed before the canvas is made if there
  // is none.
  if (!engine::ui::UISystem::Of(scene)) engine::ui::UISystem::Install(scene);
  auto* canvasObject = scene.CreateObject("Panel", root);
  // Just in front of the gate's face (the runner sees its -z side), its bottom edge at the object.
  canvasObject->transform().SetLocalPosition(vec3(0.f, kGateHeight - kPanelHeight - 0.15f, -0.2f));
  canvasObject->transform().SetLocalScale(vec3(1.f / kCanvasUnitsPerMetre));
  gate->canvasRectTransform = canvasObject->AddComponent<engine::ui::UIRect>();
  // With the pivot on the bottom edge the panel grows upward from 3.6 - 1.3 - 0.15 = 2.15 m to
  // 3.45 m, just below the top bar, whose underside is at 3.475 m.
  gate->canvasRectTransform->pivot = {0.5f, 0.f};
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->mode = engine::ui::CanvasMode::World;
  gate->canvasGroup = canvasObject->AddComponent<engine::ui::UIGroup>();
  canvasObject->AddComponent<engine::ui::Image>()->SetColor(vec4(0.08f, 0.1f, 0.25f, 0.85f));

  gate->levelText = CanvasLabel(scene, canvasObject, "Level", {0.f, 28.f}, {360.f, 70.f}, 56.f);
  engine::ui::Image* bar =
      CanvasPanel(scene, canvasObject, "ProgressBar", {0.f, -34.f}, {320.f, 40.f}, vec4(0.03f, 0.03f, 0.06f, 1.f));
  // The fill is a child of the bar and 8 units smaller both ways, so some of the dark bar still
  // shows around a full one.
  gate->progressBarImage = CanvasFill(scene, &bar->sceneObject(), {312.f, 32.f}, vec4(0.35f, 0.95f, 0.4f, 1.f));

  // Shots stop at the panel; the runner walks through (a trigger, so it does not hold him up).
  canvasObject->SetLayer(game::TagsAndLayers::ProjectileBlockerLayerIndex());
  gate->projectileBlockerBox = canvasObject->AddComponent<engine::BoxCollider>();
  gate->projectileBlockerBox->isTrigger = true;
  return gate;
}

// The belt object stands at the machine and runs back along the road (its last point is moved
// by the belt's length); the surface is dark with yellow stripes, the rails grey.
game::ConveyorBelt* BuildBelt(engine::Scene& scene, engine::SceneObject* parent) {
  auto* object = scene.CreateObject("ConveyorBelt", parent);
  // The foot added below is centred at -0.225 and 0.45 high, so it reaches from the belt's level
  // back down to the ground.
  object->transform().SetLocalPosition(vec3(0.f, kBeltHeight, 0.f));
  auto* belt = object->AddComponent<game::ConveyorBelt>();
  belt->beltSpline = object->AddComponent<engine::Spline>(
      std::vector<engine::SplinePoint>{{vec3(0.f), kBeltWidth}, {vec3(0.f, 0.f, -1.f), kBeltWidth}},
      engine::SplineType::Linear);
  belt->beltSplineMesh = object->AddComponent<engine::SplineMesh>();
  belt->beltSplineMesh->kind = engine::SplineMesh::Kind::Belt;
  belt->beltSplineMesh->autoRebuild = false;
  belt->beltSplineMesh->SetSpline(belt->beltSpline);
  belt->beltMesh = object->AddComponent<engine::MeshRenderer>();
  // The order counts: the belt's surface first, then the rails.
  belt->beltMesh->SetSharedMaterials({BeltMaterial(vec4(0.15f, 0.15f, 0.18f, 1.f), vec4(1.f, 0.85f, 0.1f, 1.f)),
                                      BeltMaterial(vec4(0.6f, 0.62f, 0.66f, 1.f), vec4(0.4f, 0.42f, 0.46f, 1.f))});
  // Legs under the belt are left out: it reads as a low platform beside the road.
  AddShape(scene, object, engine::Shape::Box, vec3(0.f, -kBeltHeight * 0.5f, 0.f), vec3(kBeltWidth, kBeltHeight, 0.4f),
           vec4(0.3f, 0.3f, 0.34f, 1.f), "Foot");
  return belt;
}

}  // namespace

// ---- Manager ------------------------------------------------------------------------------------

game::HarvestMiniGame* BuildHarvestMiniGame(engine::Scene& scene, engine::SceneObject* levelRoot,
                                            const HarvestMiniGameSettings& settings) {
  auto* object = scene.CreateObject("MiniGame", levelRoot);
  auto* items = object->AddComponent<game::MiniGameItemManager>();
  auto* miniGame = object->AddComponent<game::HarvestMiniGame>();
  // Both components sit on the same object; the item manager is added first so that its pointer
  // can be handed over here.
  miniGame->itemManager = items;
  miniGame->runUpLength = settings.runUpLength;
  miniGame->gatherRadius = settings.gatherRadius;
  miniGame->gatherPerSecond = settings.gatherPerSecond;
  return miniGame;
}

// ---- Crates -------------------------------------------------------------------------------------

engine::Template<game::HarvestMiniGameItem> HarvestMiniGameItemTemplate() {
  return {"HarvestMiniGameItem", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("HarvestMiniGameItem", parent);
            root->SetLayer(game::TagsAndLayers::MiniGameItemLayerIndex());
            auto* item = root->AddComponent<game::HarvestMiniGameItem>();
            auto* pivot = scene.CreateObject("Body", root);
            // The crate's centre is half its height above the pivot, so scaling or tilting the
            // pivot keeps the crate standing on its base.
            item->bodyPivot = &pivot->transform();
            item->body =
                AddShape(scene, pivot, engine::Shape::Box, vec3(0.f, 0.5f, 0.f), vec3(1.f), vec4(1.f), "Crate");
            auto* label = scene.CreateObject("Value", root);
            // The label hangs on the root and not on the pivot, so it does not follow the body's
            // scale or tilt. It floats half a metre above the 1 m crate.
            label->transform().SetLocalPosition(vec3(0.f, 1.5f, 0.f));
            auto* text = label->AddComponent<engine::Text3D>();
            text->fontSize = 8.f;
            text->color = vec4(1.f);
            text->faceCamera = true;
            item->progressText = text;
            return item;
          }};
}

// ---- Station ------------------------------------------------------------------------------------

engine::SceneObject* BuildHarvestStation(engine::Scene& scene, engine::SceneObject* miniGameObject) {
  auto* root = scene.CreateObject("MiniGameStation", miniGameObject);
  game::MiniGameEntryGate* gate = BuildGate(scene, root);

  auto* stationObject = scene.CreateObject("ConsumeStation", root);
  auto* station = stationObject->AddComponent<game::ItemConsumeStation>();
  station->consumeDuration = 0.2f;
  AddShape(scene, stationObject, engine::Shape::Box, vec3(0.f, 1.f, 1.f), vec3(1.8f, 2.f, 1.6f), kMachineColor,
           "Machine");
  // The machine's front face is at z = 1 - 0.8 = 0.2. The mouth spans 0.13 to 0.23, so it stands
  // out 7 cm and is not hidden in the body.
  AddShape(scene, stationObject, engine::Shape::Box, vec3(0.f, 1.1f, 0.18f), vec3(1.2f, 0.9f, 0.1f),
           vec4(0.1f, 0.1f, 0.12f, 1.f), "Mouth");
  auto* consumePoint = scene.CreateObject("ConsumePoint", stationObject);
  // At z = 0.6 the point lies inside the machine, behind the mouth, so items going there pass out
  // of sight.
  consumePoint->transform().SetLocalPosition(vec3(0.f, 1.1f, 0.6f));
  station->consumePoint = &consumePoint->transform();
  // As a child of the machine's object the belt moves with it when the layout shifts that object
  // to the roadside.
  station->conveyorBelt = BuildBelt(scene, stationObject);

  root->AddComponent<game::RunnerLevelObjectTransform>();
  // Without a HarvestMiniGame on the parent the station is still built and returned, just not
  // linked to a game.
  if (auto* miniGame = miniGameObject->GetComponent<game::HarvestMiniGame>()) {
    miniGame->entryGate = gate;
    miniGame->itemConsumeStation = station;
    miniGame->stationPlacement = root->GetComponent<game::RunnerLevelObjectTransform>();
  }
  return root;
}

// ---- Layout -------------------------------------------------------------------------------------

void LayOutHarvestStation(engine::SceneObject& station) {
  // Positions and sizes are set outright, not added to, so the layout can be run again after the
  // road distance changes.
  auto* placement = station.GetComponent<game::RunnerLevelObjectTransform>();
  if (!placement) return;
  placement->lookForward = true;  // the belt runs back along the road, the gate faces the runner
  game::RunnerLevel* level = placement->ParentRunnerLevel();
  // The width is read at the station's own distance along the road; without a level or road
  // manager it falls back to 6 m.
  const float roadWidth =
      level && level->roadManager ? level->roadManager->GetRoadPoint(placement->roadDistance, 0.f).RoadWidth() : 6.f;
  placement->roadOffset = 0.f;
  placement->objectWidth = roadWidth;

  engine::SceneObject* gateObject = nullptr;
  engine::SceneObject* stationObject = nullptr;
  // Just the direct children are searched, by component, so the gate and the machine must stay
  // directly under the station's root.
  for (engine::Transform* child : station.transform().Children()) {
    if (child->sceneObject().GetComponent<game::MiniGameEntryGate>()) gateObject = &child->sceneObject();
    if (child->sceneObject().GetComponent<game::ItemConsumeStation>()) stationObject = &child->sceneObject();
  }
  // On a 6 m road the centre line is at x = 3.2 and the belt covers 2.65 to 3.75. This comes
  // before the gate check, so the machine is placed even without a gate.
  if (stationObject) stationObject->transform().SetLocalPosition(vec3(roadWidth * 0.5f + kBeltOutset, 0.f, 0.f));
  if (!gateObject) return;
  auto* gate = gateObject->GetComponent<game::MiniGameEntryGate>();
  const float half = roadWidth * 0.5f;
  for (engine::Transform* child : gateObject->transform().Children()) {
    const std::string& name = child->sceneObject().Name();
    if (name == "LeftPost" || name == "RightPost") {
      child->SetLocalPosition(vec3(name == "LeftPost" ? -half : half, kGateHeight * 0.5f, 0.f));
      child->SetLocalScale(vec3(0.25f, kGateHeight, 0.25f));
    } else if (name == "TopBar") {
      child->SetLocalPosition(vec3(0.f, kGateHeight, 0.f));
      // The extra 0.25 m is one post's width: on a 6 m road the posts stand at -3 and 3, and the
      // 6.25 m bar ends flush with their outer sides.
      child->SetLocalScale(vec3(roadWidth + 0.25f, 0.25f, 0.3f));
    }
  }
  // The panel stays 0.2 m clear of the road's edge on each side, but is at least 1 m wide. A 6 m
  // road gives 5.6 m by 1.3 m, which is 560 by 130 units.
  if (gate && gate->canvasRectTransform)
    gate->canvasRectTransform->sizeDelta = {std::max(roadWidth - 0.4f, 1.f) * kCanvasUnitsPerMetre,
                                            kPanelHeight * kCanvasUnitsPerMetre};
}

}  // namespace content
