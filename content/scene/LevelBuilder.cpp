#include "content/scene/LevelBuilder.h"

#include <algorithm>

#include "content/load/LevelKinds.h"
#include "content/scene/SplineMeshLook.h"
#include "content/templates/Decorations.h"
#include "content/templates/PreEnding.h"
#include "content/templates/WorldMaterials.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/ending/CenteredEndingArea.h"
#include "game/ending/PreEndingRoadBreakableManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/roads/GenericSplineRoad.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

// A strip extruded along `spline` on `obj`, drawn in `material` and following every rebuild.
engine::SplineMesh* AddStrip(engine::SceneObject* obj, engine::Spline* spline, WorldPart material) {
  auto* mesh = obj->AddComponent<engine::SplineMesh>();
  mesh->SetSpline(spline);
  mesh->road.uvRepeatMetres = 4.f;
  // Pieces meet at an angle on a bend; running each a metre on past its ends closes the wedge that
  // would open on the outside of the turn (the overlap is the same colour, so it does not show).
  mesh->road.endOverlap = 1.f;
  auto* renderer = obj->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(WorldMaterial(material));
  auto* look = obj->AddComponent<SplineMeshLook>();
  look->splineMesh = mesh;
  look->meshRenderer = renderer;
  return mesh;
}

template <typename Road = game::GenericSplineRoad>
Road* BuildSplinePiece(engine::Scene& scene, engine::SceneObject* parent, const RoadPieceDesc& desc,
                       const std::string& name) {
  auto* obj = scene.CreateObject(name, parent);
  auto* spline = obj->AddComponent<engine::Spline>(desc.points, desc.type);
  AddStrip(obj, spline, WorldPart::Road);
  // A band of the edge colour a little wider than the road and just under it frames the road on
  // both sides, so its end reads even where the ground has a similar shade.
  engine::SplineMesh* edges = AddStrip(scene.CreateObject("RoadEdges", obj), spline, WorldPart::RoadEdge);
  edges->road.widthScale = 1.09f;
  edges->road.heightOffset = -0.02f;
  auto* road = obj->AddComponent<Road>();
  road->roadSpline = spline;
  return road;
}

// The pre-ending road fills itself with its grid of blocks when the level initialises; the level's
// breakable manager (a plain component on the level) takes them over then.
void BuildPreEndingPiece(engine::Scene& scene, engine::SceneObject* parent, game::RunnerLevel& level,
                         const RoadPieceDesc& desc) {
  auto* road = BuildSplinePiece<game::PreEndingSplineRoad>(scene, parent, desc, "PreEndingRoad");
  road->breakableTemplate = PreEndingBreakableTemplate();
  auto* manager = scene.CreateObject("PreEndingRoadBreakableManager", &level.sceneObject());
  level.preEndingRoadBreakableManager = manager->AddComponent<game::PreEndingRoadBreakableManager>();
  level.initializePreEndingBreakables = game::InitializePreEndingBreakables;
}

// Confetti bursts on both sides of the finish.
std::vector<engine::ParticleSystem*> BuildCelebration(engine::Scene& scene, engine::SceneObject* parent,
                                                      const vec3& at, float width) {
  std::vector<engine::ParticleSystem*> systems;
  for (float side : {-1.f, 1.f}) {
    auto* obj = scene.CreateObject("Confetti", parent);
    obj->transform().SetLocalPosition(at + vec3(side * width * 0.5f, 0.2f, 0.f));
    obj->transform().SetLocalRotation(engine::Euler(-70.f, side * -20.f, 0.f));
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.f;
    ps->rateOverTime = 0.f;
    ps->bursts = {{0.f, 60}, {0.3f, 40}};
    ps->startSpeed = {6.f, 11.f};
    ps->startLifetime = {1.f, 1.8f};
    ps->startSize = {0.12f, 0.25f};
    ps->startColor = {1.f, 0.3f, 0.35f, 1.f};
    ps->startColorMax = {0.3f, 0.7f, 1.f, 1.f};
    ps->gravityModifier = 0.8f;
    ps->coneAngle = 20.f;
    ps->simulationSpace = engine::SimulationSpace::World;
    systems.push_back(ps);
  }
  return systems;
}

// A thin slab along +z, `length` long, whose width falls linearly from `width` at its start to the
// ending area's 0.01 m at its finish (centred on the origin, like the box it is made from).
engine::MeshData EndingStripMesh(float width, float length) {
  engine::MeshData mesh = engine::MakeBox(vec3(1.f));
  for (vec3& p : mesh.positions) {
    const float t = p.z + 0.5f;  // 0 at the start, 1 at the finish
    p = vec3(p.x * std::max(width * (1.f - t), 0.01f), p.y * 0.02f, p.z * length);
  }
  return mesh;
}

game::RoadBase* BuildEndingPiece(engine::Scene& scene, engine::SceneObject* parent, const RoadPieceDesc& desc) {
  auto* obj = scene.CreateObject("EndingArea", parent);
  auto* start = scene.CreateObject("MovementStartPoint", obj);
  auto* finish = scene.CreateObject("MovementFinishPoint", obj);
  start->transform().SetLocalPosition(desc.start);
  finish->transform().SetLocalPosition(desc.finish);
  auto* area = obj->AddComponent<game::CenteredEndingArea>();
  area->movementStartPoint = &start->transform();
  area->movementFinishPoint = &finish->transform();
  area->roadWidth = desc.width;

  // The surface: a strip between the two points that narrows as the area's road does, so what is
  // drawn is where the runner can go and roadside decoration (placed by that width) stays beside it.
  const vec3 along = desc.finish - desc.start;
  auto* surface = scene.CreateObject("Surface", obj);
  surface->transform().SetLocalPosition((desc.start + desc.finish) * 0.5f + vec3(0.f, -0.01f, 0.f));
  surface->transform().SetLocalRotation(engine::LookRotation(along));
  surface->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(EndingStripMesh(desc.width, glm::length(along))),
                                              WorldMaterial(WorldPart::Ending));
  area->endingParticles = BuildCelebration(scene, obj, desc.finish, desc.width);
  return area;
}

void BuildManager(engine::Scene& scene, engine::SceneObject* root, const game::RoadManager& roads,
                  const ManagerDesc& desc) {
  const ManagerKind* kind = LevelKinds::Get().Find(desc.kind);
  if (!kind || !kind->build) {
    engine::LogError(engine::Str("level manager kind \"", desc.kind, "\" cannot be built; skipped"));
    return;
  }
  game::RunnerLevelManagerBase* manager = kind->build(scene, root, desc);
  if (!manager) return;
  manager->SetEnabled(desc.enabled);
  for (const ElementDesc& element : desc.elements) {
    const float distance = ElementRoadDistance(roads, element);
    const ElementKind* elementKind = kind->FindElement(element.kind);
    if (!elementKind || !elementKind->build) continue;
    engine::SceneObject* obj = elementKind->build(scene, &manager->sceneObject(), element);
    if (!obj) continue;
    auto* placement = obj->GetComponent<game::RunnerLevelObjectTransform>();
    if (!placement) placement = obj->AddComponent<game::RunnerLevelObjectTransform>();
    placement->lookForward = element.lookForward;
    placement->roadDistance = distance;
    placement->roadOffset = element.offset;
    placement->objectWidth = element.width;
    placement->objectLength = element.length;
    if (elementKind->placed) elementKind->placed(*obj);
  }
}

}  // namespace

float ElementRoadDistance(const game::RoadManager& roads, const ElementDesc& element) {
  // A place on a piece becomes a level-wide distance on the laid road.
  if (element.piece < 0 || static_cast<std::size_t>(element.piece) >= roads.Roads.size()) return element.distance;
  float start = 0.f, end = 0.f;
  roads.GetStartEndDistanceForRoad(roads.Roads[static_cast<std::size_t>(element.piece)], start, end);
  return std::min(start + element.distance, end);
}

engine::Template<game::RunnerLevel> MakeLevelTemplate(const LevelDesc& level) {
  return {engine::Str("Level ", level.id), [level](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject(engine::Str("Level ", level.id, level.name.empty() ? "" : " " + level.name),
                                            parent);
            // Roads are laid from the world origin (below); the level is placed there too, so a
            // parent elsewhere does not shift the road away from its own level.
            root->transform().SetPositionAndRotation(vec3(0.f), engine::Identity());
            auto* runnerLevel = root->AddComponent<game::RunnerLevel>();
            auto* roads = scene.CreateObject("Roads", root);
            runnerLevel->roadManager = roads->AddComponent<game::RoadManager>();
            for (std::size_t i = 0; i < level.roads.size(); ++i) {
              const RoadPieceDesc& piece = level.roads[i];
              if (piece.kind == RoadPieceDesc::Kind::Ending)
                BuildEndingPiece(scene, roads, piece);
              else if (piece.kind == RoadPieceDesc::Kind::PreEnding)
                BuildPreEndingPiece(scene, roads, *runnerLevel, piece);
              else
                BuildSplinePiece(scene, roads, piece, engine::Str("Road ", i));
            }
            // Lay the pieces end to end now, so the template holds them in place like an authored level.
            runnerLevel->roadManager->GetRoadsFromTransform();
            runnerLevel->roadManager->PositionRoads();
            for (const ManagerDesc& manager : level.managers)
              BuildManager(scene, root, *runnerLevel->roadManager, manager);
            // Then place every element on the laid road, as an authored level stores them placed.
            for (game::RunnerLevelObjectTransform* placement :
                 root->GetComponentsInChildren<game::RunnerLevelObjectTransform>(true))
              placement->UpdateTransform();
            return runnerLevel;
          }};
}

void FillLevelManager(game::LevelManager& manager, const LevelList& list) {
  manager.levelDatas.clear();
  for (const LevelDesc& level : list.levels) manager.levelDatas.push_back({level.id, MakeLevelTemplate(level)});
  manager.enableTestLevel = list.enableTestLevel && list.testLevel.has_value();
  if (list.testLevel) manager.testLevel = {list.testLevel->id, MakeLevelTemplate(*list.testLevel)};
}

std::vector<engine::ObjectTemplate> EnvironmentTemplates(const EnvironmentDesc& environment) {
  std::vector<engine::ObjectTemplate> templates;
  for (const std::string& name : environment.assets)
    if (auto t = DecorationTemplate(name)) templates.push_back(std::move(t));
  return templates;
}

}  // namespace content
