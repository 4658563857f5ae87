/*
 * Builds the math gates: the sub gates with their panel, posts and texts, the optional layers,
 * health bar and turret, and the manager with its decal. MathGateTemplate is the way in for a
 * whole gate. It spawns one sub gate for each data entry through MathGateSubTemplate, which picks
 * the plain or the layered kind, and both go through BuildSub for the common parts. The builders
 * create objects and store pointers to them in the gate components, which work with those pointers
 * in play. Positions are local, with the runner's side of the panel at negative z. Materials come
 * from one cache shared by all gates.
 */
#include "content/templates/MathGates.h"

#include <map>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisual.h"
#include "game/elements/TurretVisualController.h"
#include "game/gates/MathGateLayerObject.h"
#include "game/gates/MathGatePassage.h"
#include "game/gates/MathGateLayerObjectContainer.h"
#include "game/gates/MathGateSubLayered.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrower.h"

// Sections: shared parts; sub gate texts and layouts; layers and health bar; turret; gate and manager.

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

// With its centre at 1.6 the panel runs from 0.1 to 3.1 above the road; the posts, top beam, bar
// and turret derive their heights from these two.
constexpr float kPanelHeight = 3.f;
constexpr float kPanelCentre = 1.6f;
// A float so that it can enter the offset sums directly; LayersTemplate casts it for its loop, so
// keep it a whole number.
constexpr float kLayerCount = 5;

// Returns one material for each pair of kind and exact colour, made at the first request and kept
// for the rest of the run. Since everyone who asks for the same colour gets the same object,
// changing a returned material would recolour all its users; change a single renderer by other
// means.
std::shared_ptr<engine::Material> Shared(engine::ShaderKind kind, const vec4& color) {
  static std::map<std::tuple<int, float, float, float, float>, std::shared_ptr<engine::Material>> cache;
  // Indexing adds an empty entry for a new key, and holding it by reference lets the line below
  // fill it in place without a second lookup.
  auto& m = cache[{static_cast<int>(kind), color.r, color.g, color.b, color.a}];
  if (!m) m = engine::Material::Create(kind, color);
  return m;
}

// The scale sits on the part's own object, so anything hung below a part would be stretched with
// it. Put further children under a plain object instead, as the turret's head does for its body
// and barrel.
engine::MeshRenderer* Part(engine::Scene& scene, engine::SceneObject* parent, const char* name, engine::Shape shape,
                           const vec3& position, const vec3& scale, std::shared_ptr<engine::Material> material) {
  auto* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  return o->AddComponent<engine::MeshRenderer>(engine::SharedMesh(shape), std::move(material));
}

engine::Text3D* Label(engine::Scene& scene, engine::SceneObject* parent, const char* name, float y, float fontSize,
                      const vec4& color = vec4(1.f)) {
  auto* o = scene.CreateObject(name, parent);
  // Stands 0.12 toward the runner, in front of the bands and the hidden panel, so none of them
  // covers the letters.
  o->transform().SetLocalPosition(vec3(0.f, y, -0.12f));
  // The area scale shrinks the text, which is why font sizes here run to 130 while heights stay in
  // the gate's own units.
  o->transform().SetLocalScale(vec3(game::MathGateSub::TextAreaScale));
  auto* text = o->AddComponent<engine::Text3D>();
  text->fontSize = fontSize;
  text->color = color;
  return text;
}

// A one-shot effect: it neither starts by itself nor loops, and it throws all 40 particles at time
// zero with no steady stream. World space lets particles already thrown stay where they are when
// the gate moves.
engine::ParticleSystem* Burst(engine::Scene& scene, engine::SceneObject* parent, const vec4& color) {
  auto* o = scene.CreateObject("Feedback", parent);
  o->transform().SetLocalPosition(vec3(0.f, kPanelCentre, 0.f));
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.6f;
  ps->rateOverTime = 0.f;
  ps->bursts = {{0.f, 40}};
  ps->shape = engine::EmitShape::Sphere;
  ps->radius = 1.f;
  ps->startSpeed = {2.f, 5.f};
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSize = {0.15f, 0.3f};
  ps->startColor = color;
  ps->simulationSpace = engine::SimulationSpace::World;
  return ps;
}

// ---- Sub gate texts and layouts -----------------------------------------------------------------

// Opaque, so it is drawn before every blended text and never over the number.
const vec4 kOutline{0.1f, 0.08f, 0.14f, 1.f};

// Builds four alternative faces side by side below the same parent, of which one should show at a
// time. Because the same value appears in more than one face, the sub gate keeps lists: two
// operation texts, two limit texts and three titles. Code that sets a value has to write it to the
// whole list, or a face shown later would carry an old one.
void BuildLayouts(engine::Scene& scene, game::MathGateSub& sub, engine::SceneObject* objects, float width) {
  // simple: the operation alone, big and centred.
  sub.simpleLayout = scene.CreateObject("SimpleLayout", objects);
  // Depth is stacked toward the runner: the panel's front lies at -0.02, the band fills -0.07 to
  // -0.05 and the text stands at -0.12. Moving one of them past another hides it.
  Part(scene, sub.simpleLayout, "Band", engine::Shape::Box, vec3(0.f, kPanelCentre, -0.06f),
       vec3(width * 0.9f, 1.4f, 0.02f), Shared(engine::ShaderKind::Unlit, kOutline));
  sub.operationTexts.push_back(Label(scene, sub.simpleLayout, "Operation", kPanelCentre, 130.f));
  sub.limitTexts.push_back(Label(scene, sub.simpleLayout, "Limit", 0.5f, 45.f, vec4(1.f, 0.95f, 0.4f, 1.f)));

  // title: the stat's name above the operation.
  sub.titleLayout = scene.CreateObject("TitleLayout", objects);
  Part(scene, sub.titleLayout, "Band", engine::Shape::Box, vec3(0.f, 1.9f, -0.06f), vec3(width * 0.9f, 2.f, 0.02f),
       Shared(engine::ShaderKind::Unlit, kOutline));
  sub.titleTexts.push_back(Label(scene, sub.titleLayout, "Title", 2.55f, 60.f));
  sub.operationTexts.push_back(Label(scene, sub.titleLayout, "Operation", 1.6f, 120.f));
  sub.limitTexts.push_back(Label(scene, sub.titleLayout, "Limit", 0.55f, 45.f, vec4(1.f, 0.95f, 0.4f, 1.f)));

  sub.onlyTitleLayout = scene.CreateObject("OnlyTitleLayout", objects);
  sub.titleTexts.push_back(Label(scene, sub.onlyTitleLayout, "Title", kPanelCentre, 90.f));

  // hidden: a dark panel with the title and a question mark until enough hits reveal the number.
  sub.hiddenLayout = scene.CreateObject("HiddenLayout", objects);
  // As wide and high as the gate's panel and with its front at -0.05, so it covers the coloured
  // panel, whose colour would otherwise give the operation away.
  sub.hiddenSpriteRenderer = Part(scene, sub.hiddenLayout, "HiddenPanel", engine::Shape::Box,
                                  vec3(0.f, kPanelCentre, -0.03f), vec3(width, kPanelHeight, 0.04f),
                                  Shared(engine::ShaderKind::Unlit, vec4(0.12f, 0.12f, 0.16f, 1.f)));
  sub.titleTexts.push_back(Label(scene, sub.hiddenLayout, "Title", 2.55f, 60.f));
  // The mark never changes, so unlike the title above it is not entered in a list.
  Label(scene, sub.hiddenLayout, "Question", 1.5f, 130.f)->text = "?";
  // Until a gate type picks one, the plain layout shows.
  sub.titleLayout->SetActive(false);
  sub.onlyTitleLayout->SetActive(false);
  sub.hiddenLayout->SetActive(false);
}

// ---- Layers and health bar ----------------------------------------------------------------------

// Five slabs in front of the panel, each pre-cut into 2 x 3 fragments under "<layer>_root".
engine::Template<game::MathGateLayerObjectContainer> LayersTemplate(float width) {
  // The width is captured by value and fixes the slab size for every spawn of this template.
  return {"MathGateLayers", [width](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("Layers", parent);
            auto* container = root->AddComponent<game::MathGateLayerObjectContainer>();
            container->demolishedMaterial = Shared(engine::ShaderKind::Lit, vec4(0.35f, 0.3f, 0.28f, 1.f));
            const auto slab = Shared(engine::ShaderKind::Lit, vec4(0.62f, 0.6f, 0.66f, 1.f));
            // Slightly smaller than the panel, so the gate's edge stays visible around the slabs.
            const vec3 size(width * 0.92f, kPanelHeight * 0.95f, 0.14f);
            for (int i = 0; i < static_cast<int>(kLayerCount); ++i) {
              const std::string name = engine::Str("Layer", i);
              // The first layer stands farthest out: z is -1.23 for i = 0 and -0.35 for i = 4, so
              // list order runs from the runner's side inward. A step of 0.22 against a thickness
              // of 0.14 leaves 0.08 between slabs.
              const vec3 at(0.f, kPanelCentre, -0.35f - 0.22f * static_cast<float>(kLayerCount - 1 - i));
              auto* layer = Part(scene, root, "", engine::Shape::Box, at, size, slab);
              layer->sceneObject().SetName(name);
              container->mathGateLayerObjects.push_back(layer->sceneObject().AddComponent<game::MathGateLayerObject>());
              // The pieces hang beside the slab rather than below it, so they take neither its
              // scale nor its active state. No pointer links the two here; the name is the one
              // tie, so keep its form.
              auto* fragments = scene.CreateObject(name + "_root", root);
              fragments->transform().SetLocalPosition(at);
              // The six pieces fill the slab without gaps. For a gate 3 wide the slab is 2.76 x
              // 2.85, so each piece is 1.38 x 0.95, with centres at x = -0.69 or 0.69 and y =
              // -0.95, 0 or 0.95.
              for (int x = 0; x < 2; ++x)
                for (int y = 0; y < 3; ++y)
                  Part(scene, fragments, "Fragment", engine::Shape::Box,
                       vec3((static_cast<float>(x) - 0.5f) * size.x * 0.5f, (static_cast<float>(y) - 1.f) * size.y / 3.f, 0.f),
                       vec3(size.x * 0.5f, size.y / 3.f, size.z), slab);
            }
            return container;
          }};
}

// A world-space bar above the gate: background, frame, and a fill that slides out to the left.
void BuildHealthBar(engine::Scene& scene, game::MathGateSubLayered& sub, engine::SceneObject* parent, float width) {
  auto* barObject = scene.CreateObject("HealthBar", parent);
  barObject->transform().SetLocalPosition(vec3(0.f, kPanelHeight + 0.75f, -0.2f));
  // Turns canvas units into hundredths of a world unit. A gate 3 wide gets a bar of 240 x 30
  // units, which is 2.4 x 0.3 in the world.
  barObject->transform().SetLocalScale(vec3(0.01f));
  auto* barRect = barObject->AddComponent<engine::ui::UIRect>();
  barRect->sizeDelta = {width * 80.f, 30.f};
  sub.healthBar = barObject->AddComponent<engine::ui::Canvas>();
  sub.healthBar->mode = engine::ui::CanvasMode::World;
  barObject->AddComponent<engine::ui::Image>()->SetColor(vec4(0.1f, 0.1f, 0.12f, 0.9f));
  auto* frame = scene.CreateObject("Frame", barObject);
  auto* frameRect = frame->AddComponent<engine::ui::UIRect>();
  // The frame has no image of its own; it stretches over the bar and gives the fill a parent of
  // the bar's size.
  frameRect->SetStretch();
  auto* fill = scene.CreateObject("Fill", frame);
  auto* fillRect = fill->AddComponent<engine::ui::UIRect>();
  // Six units less than the bar each way, so the dark background shows as a border: 234 x 24 in a
  // bar of 240 x 30.
  fillRect->sizeDelta = {width * 80.f - 6.f, 24.f};
  sub.fillImage = fill->AddComponent<engine::ui::Image>();
  sub.fillImage->SetColor(vec4(1.f, 0.35f, 0.2f, 1.f));
}

// ---- Turret -------------------------------------------------------------------------------------

engine::Template<game::Projectile> TurretShotTemplate() {
  return {"GateTurretShot", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* o = scene.CreateObject("GateTurretShot", parent);
            o->SetLayer(game::TagsAndLayers::ProjectileLayerIndex());
            auto* collider = o->AddComponent<engine::SphereCollider>();
            collider->radius = 0.15f;
            // As a trigger the shot reports what it touches without pushing it, and being
            // kinematic it is moved by code and not by forces.
            collider->isTrigger = true;
            collider->isKinematic = true;
            o->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Sphere),
                                                  Shared(engine::ShaderKind::Unlit, vec4(1.f, 0.3f, 0.2f, 1.f)))
                ->transform()
                .SetLocalScale(vec3(0.3f));
            return o->AddComponent<game::Projectile>();
          }};
}

game::Turret* BuildTurret(engine::Scene& scene, engine::SceneObject* parent) {
  auto* root = scene.CreateObject("Turret", parent);
  // The top beam ends at 3.375, so at 3.5 the turret stands just clear of it.
  root->transform().SetLocalPosition(vec3(0.f, kPanelHeight + 0.5f, 0.f));
  auto* turret = root->AddComponent<game::Turret>();
  turret->projectileThrower = root->AddComponent<game::ProjectileThrower>();
  turret->projectileThrower->projectileTemplate = TurretShotTemplate();
  turret->turretVisualController = root->AddComponent<game::TurretVisualController>();
  auto* lookObject = scene.CreateObject("Look", root);
  auto* look = lookObject->AddComponent<game::TurretVisual>();
  look->groundedMeshRenderer = Part(scene, lookObject, "Base", engine::Shape::Cylinder, vec3(0.f, 0.15f, 0.f),
                                    vec3(0.9f, 0.15f, 0.9f), Shared(engine::ShaderKind::Lit, vec4(0.8f, 0.8f, 0.85f, 1.f)));
  // The head is an object apart from the base, so turning it swings body and barrel together while
  // the base stays still.
  auto* head = scene.CreateObject("Head", lookObject);
  head->transform().SetLocalPosition(vec3(0.f, 0.55f, 0.f));
  // The gate faces along the road; its turret's head faces back at the runner.
  head->transform().SetLocalRotation(engine::Euler(0.f, 180.f, 0.f));
  Part(scene, head, "Body", engine::Shape::Box, vec3(0.f), vec3(0.6f, 0.45f, 0.7f),
       Shared(engine::ShaderKind::Lit, vec4(0.25f, 0.25f, 0.3f, 1.f)));
  Part(scene, head, "Barrel", engine::Shape::Box, vec3(0.f, 0.f, 0.55f), vec3(0.16f, 0.16f, 0.6f),
       Shared(engine::ShaderKind::Lit, vec4(0.15f, 0.15f, 0.18f, 1.f)));
  look->followingHeadTransform = &head->transform();
  // The barrel is 0.6 long around z = 0.55 and so ends at 0.85; the muzzle lies 0.05 beyond, and a
  // longer barrel needs it moved.
  look->muzzlePoint = vec3(0.f, 0.f, 0.9f);
  turret->turretVisualController->turretVisuals.push_back(look);
  return turret;
}

// ---- Gate and manager ---------------------------------------------------------------------------

template <typename Sub>
Sub* BuildSub(engine::Scene& scene, engine::SceneObject* parent, const MathGateSubLook& look) {
  // Everything from here on uses members that the plain sub gate has too, so the same code builds
  // both kinds; what belongs to the layered one alone is added by MathGateSubTemplate afterwards.
  const float width = look.gateWidth;
  auto* root = scene.CreateObject("MathGateSub", parent);
  auto* sub = root->AddComponent<Sub>();
  sub->gateWidth = width;
  // The alpha of 0.55 in both colours needs the panel's transparent material below; an opaque one
  // would not let the road show through.
  sub->positiveOperationColor = vec4(0.15f, 0.85f, 0.35f, 0.55f);
  sub->negativeOperationColor = vec4(0.95f, 0.2f, 0.2f, 0.55f);
  sub->hiddenBodyMaterial = Shared(engine::ShaderKind::Lit, vec4(0.3f, 0.3f, 0.35f, 1.f));
  sub->enableOperationTextTween = true;
  sub->enableMaxLimitTextTween = true;
  // Gathers the visible gate below one object, so that it can be hidden or moved as a whole.
  auto* objects = scene.CreateObject("GateObjects", root);
  sub->gateObjectsParent = objects;
  sub->spriteRenderer = Part(scene, objects, "Panel", engine::Shape::Box, vec3(0.f, kPanelCentre, 0.f),
                             vec3(width, kPanelHeight, 0.04f), Shared(engine::ShaderKind::Transparent, vec4(1.f)));
  const auto frame = Shared(engine::ShaderKind::Lit, vec4(0.85f, 0.85f, 0.9f, 1.f));
  sub->body = Part(scene, objects, "Body", engine::Shape::Box, vec3(0.f, kPanelHeight + 0.2f, 0.f),
                   vec3(width, 0.35f, 0.35f), frame);
  // The posts are 3.2 high around a centre of 1.7 - 0.1, so they run from the ground to 3.2 and
  // end inside the beam, which spans 3.025 to 3.375.
  sub->leftStick = Part(scene, objects, "LeftStick", engine::Shape::Box, vec3(-width * 0.5f, kPanelHeight * 0.5f + 0.1f, 0.f),
                        vec3(0.25f, kPanelHeight + 0.2f, 0.25f), frame);
  sub->rightStick = Part(scene, objects, "RightStick", engine::Shape::Box, vec3(width * 0.5f, kPanelHeight * 0.5f + 0.1f, 0.f),
                         vec3(0.25f, kPanelHeight + 0.2f, 0.25f), frame);
  BuildLayouts(scene, *sub, objects, width);
  // The bursts hang from the root and not from GateObjects, so switching the gate's objects off
  // does not cut off the feedback.
  sub->positiveFeedbackParticle = Burst(scene, root, vec4(0.3f, 1.f, 0.45f, 1.f));
  sub->negativeFeedbackParticle = Burst(scene, root, vec4(1.f, 0.3f, 0.25f, 1.f));
  if (look.turret) sub->turret = BuildTurret(scene, objects);
  return sub;
}

}  // namespace

// The return type is spelled out because the two branches return different pointer types, which a
// lambda cannot deduce on its own.
engine::Template<game::MathGateSub> MathGateSubTemplate(const MathGateSubLook& look) {
  return {"MathGateSub", [look](engine::Scene& scene, engine::SceneObject* parent) -> game::MathGateSub* {
            // Any count above zero picks the layered kind; the number of slabs itself comes from
            // kLayerCount.
            if (look.layers <= 0) return BuildSub<game::MathGateSub>(scene, parent, look);
            auto* sub = BuildSub<game::MathGateSubLayered>(scene, parent, look);
            sub->health = look.layerHealth;
            // Stored as a template: the slabs do not exist until something spawns them.
            sub->mineContainerTemplate = LayersTemplate(look.gateWidth);
            // The bar goes below the sub gate's root, outside GateObjects, so hiding those does
            // not hide the bar.
            BuildHealthBar(scene, *sub, &sub->sceneObject(), look.gateWidth);
            return sub;
          }};
}

// The datas decide how many sub gates there are, and the looks are matched to them by index. Both
// vectors are copied into the template, so it does not depend on the caller's.
engine::Template<game::MathGate> MathGateTemplate(std::vector<game::MathGate::MathGateData> datas,
                                                  std::vector<MathGateSubLook> looks, float gateWidth) {
  return {"MathGate", [datas, looks, gateWidth](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject("MathGate", parent);
            root->SetLayer(game::TagsAndLayers::MathGateLayerIndex());
            auto* gate = root->AddComponent<game::MathGate>();
            root->AddComponent<game::MathGatePassage>()->mathGate = gate;
            gate->GateWidth = gateWidth;
            gate->MathGateDatas = datas;
            gate->mathGateSubTemplate = MathGateSubTemplate({gateWidth, 0, 0.f, false});
            for (std::size_t i = 0; i < datas.size(); ++i) {
              // A missing look falls back to the default one, and looks beyond the datas go
              // unused: three datas with one look give one styled sub gate and two default ones.
              MathGateSubLook look = i < looks.size() ? looks[i] : MathGateSubLook{};
              // Set after the look is chosen, so the gate's width wins over whatever the look
              // carried.
              look.gateWidth = gateWidth;
              engine::Spawn(MathGateSubTemplate(look), root);
            }
            // Has to come after the loop, when the datas, the width and the spawned sub gates are
            // all in place.
            gate->ApplyAuthoringLayout();
            return gate;
          }};
}

engine::Template<engine::ParticleSystem> BulletDecalTemplate() {
  return {"BulletDecal", [](engine::Scene& scene, engine::SceneObject* parent) {
            auto* o = scene.CreateObject("BulletDecal", parent);
            auto* ps = o->AddComponent<engine::ParticleSystem>();
            ps->playOnAwake = false;
            ps->looping = false;
            // Limits the emission and not the mark: the single particle thrown at time zero lives
            // its own 1.5 seconds.
            ps->duration = 0.1f;
            ps->rateOverTime = 0.f;
            ps->bursts = {{0.f, 1}};
            // With no speed and in world space the mark stays where it was emitted, even if the
            // object that made it moves on.
            ps->startSpeed = 0.f;
            ps->startLifetime = 1.5f;
            ps->startSize = 0.35f;
            ps->startColor = vec4(0.08f, 0.08f, 0.1f, 0.85f);
            ps->simulationSpace = engine::SimulationSpace::World;
            return ps;
          }};
}

// Unlike the functions above this builds at once and returns the live component, which belongs to
// the level's root and goes with it.
game::MathGateManager* BuildMathGateManager(engine::Scene& scene, engine::SceneObject* levelRoot) {
  auto* manager = scene.CreateObject("MathGates", levelRoot)->AddComponent<game::MathGateManager>();
  manager->bulletDecalParticleTemplate = BulletDecalTemplate();
  manager->bulletDecalMinMaxScale = {0.8f, 1.3f};
  return manager;
}

}  // namespace content
