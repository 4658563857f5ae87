/*
 * Puts a runner on the first level of the list and lets it run to the end by itself. BuildRoadDemo
 * spawns and initializes the level, takes the road manager from it, and builds decoration, runner
 * and camera view around that. RoadDemoFlow then takes over through follower events: it starts the
 * run, logs each road piece entered, and at the end stops the follower and plays the level's
 * ending. The build order matters, since later steps use what earlier ones made.
 */
#include "content/demo/RoadDemo.h"

#include <glm/geometric.hpp>

#include "content/load/ContentPaths.h"
#include "content/load/GameConfigsFile.h"
#include "content/demo/DemoStage.h"
#include "content/scene/LevelBuilder.h"
#include "content/load/LevelFile.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/EnvironmentManager.h"
#include "game/runner/RunnerFollowerInput.h"
#include "game/runner/RunnerFollowerVariants.h"

namespace content {
namespace {

using engine::vec3;

// Runs the demo's flow: start running at once, stop at the end and celebrate.
class RoadDemoFlow final : public engine::Component {
 public:
  // Both pointers are borrowed and must be set before Start, which uses them unchecked.
  game::RunnerFollowerBase* follower = nullptr;
  game::RunnerLevel* level = nullptr;

  void Start() override {
    follower->SetActiveState(true);
    engine::LogInfo("road demo: running");
    subscription_ = follower->OnAllRoadFinished.Subscribe([this] {
      // The follower is stopped before the ending sequence begins, so it does not run on during
      // the celebration.
      follower->SetActiveState(false);
      engine::LogInfo(engine::Str("road demo: end of the road reached at ", follower->ActiveRoadDistance(), " m"));
      level->PlayEndingSequence([] { engine::LogInfo("road demo: celebration finished"); });
    });
    roadSubscription_ = follower->OnActiveRoadChanged.Subscribe([](game::RoadBase*, game::RoadBase* now) {
      // The new road can be null, in which case there is no name to log.
      if (now) engine::LogInfo(engine::Str("road demo: on ", now->sceneObject().Name()));
    });
  }

 private:
  // Kept as members so that the subscriptions last as long as the component whose pointer the
  // end-of-road callback captures.
  engine::Subscription subscription_;
  engine::Subscription roadSubscription_;
};

}  // namespace

bool BuildRoadDemo(engine::Scene& scene) {
  const LevelList list = LoadLevelList(ContentDirectory() / "levels");
  // Checked before anything is created, so this failure leaves the scene untouched; it also guards
  // the front() below.
  if (list.levels.empty()) {
    engine::LogError("road demo: no level could be loaded");
    return false;
  }
  const LevelDesc& desc = list.levels.front();
  // Level elements (gates) read the tuning when the level starts.
  InstallShippedTuningIfNone();
  engine::Scene::BuildScope build(scene);
  engine::PhysicsWorld::Install(scene);

  engine::SceneObject* cameraObject = &AddDemoCameraAndSun(scene, 250.f, 40.f, 160.f)->sceneObject();

  AddDemoGround(scene);

  game::RunnerLevel* level = engine::Spawn(MakeLevelTemplate(desc), nullptr, vec3(0.f), engine::Identity());
  // A failure here comes after the camera, sun and ground were added, so the caller gets false
  // with a partly filled scene.
  if (!level) return false;
  level->Initialize();
  level->RefreshLevel();
  // Read only after the level is initialized and refreshed, because the decoration, the follower
  // and the closing log line all work from these roads.
  game::RoadManager* roads = level->roadManager;

  game::EnvironmentManager* environment = AddDemoEnvironment(scene, desc.environment, *roads);

  auto* runner = scene.CreateObject("Runner");
  auto* controller = runner->AddComponent<engine::CharacterController>();
  controller->radius = 0.4f;
  controller->height = 1.8f;
  // The centre is half the height of 1.8, which puts the bottom of the capsule at the runner's
  // origin. The visible body sits at the same 0.9, and its width of 0.8 is twice the radius.
  controller->center = {0.f, 0.9f, 0.f};
  auto* body = scene.CreateObject("Body", runner);
  body->transform().SetLocalPosition({0.f, 0.9f, 0.f});
  body->transform().SetLocalScale({0.8f, 0.9f, 0.8f});
  body->AddComponent<engine::MeshRenderer>(
      engine::SharedMesh(engine::Shape::Capsule),
      engine::Material::Create(engine::ShaderKind::Lit, {0.2f, 0.55f, 1.f, 1.f}, "Runner"));
  auto* follower = runner->AddComponent<game::RunnerFollower_CharacterController>();
  follower->baseMovementSpeed = 12.f;
  follower->moveTweenSpeed = 12.f;
  follower->controllerWidth = 0.8f;
  follower->lateralSpeed = 25.f;
  // The follower gets its roads before it is placed, since a position along the road means nothing
  // without them.
  follower->Initialize(roads);
  follower->TeleportToPosition(2.f, 0.f);
  auto* input = runner->AddComponent<game::RunnerFollowerInput>();
  input->runnerFollower = follower;
  input->autoActivate = true;

  auto* view = cameraObject->AddComponent<DemoChaseView>();
  // The camera follows the follower's road pivot rather than the runner object.
  view->target = &follower->RoadPivotTransform()->sceneObject();
  auto* flow = scene.CreateObject("RoadDemoFlow")->AddComponent<RoadDemoFlow>();
  flow->follower = follower;
  flow->level = level;
  engine::LogInfo(engine::Str("road demo: level ", desc.id, " \"", desc.name, "\", ", roads->Roads.size(),
                              " pieces, ", roads->TotalRoadLength(), " m, ", environment->EnvironmentAssets().size(),
                              " decorations"));
  return true;
}

}  // namespace content
