#include "content/demo/DeflectDemo.h"

#include <cmath>
#include <functional>
#include <memory>

#include "content/demo/DemoStage.h"
#include "content/load/AudioConfigsFile.h"
#include "content/load/ContentPaths.h"
#include "content/load/GameConfigsFile.h"
#include "content/scene/CoreObjects.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/BulletDigits.h"
#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "content/templates/ThrowerTurret.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/timer/Timers.h"
#include "game/elements/SwordManager.h"
#include "game/feedback/AudioManager.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/GunDataCollectionManager.h"
#include "game/runner/RunnerFollowerBase.h"

namespace content {

namespace {

// Watches one projectile's trips: each take-out from its pool and each return (or end).
class ProjectileWatch final : public engine::Component {
 public:
  std::function<void()> onLaunch;
  std::function<void(const game::Projectile&)> onLanded;
  void OnEnabled() override {
    if (onLaunch) onLaunch();
  }
  void OnDisabled() override {
    if (const auto* projectile = GetComponent<game::Projectile>(); projectile && onLanded) onLanded(*projectile);
  }
};

// The same projectile template with a watch on every projectile it makes.
engine::Template<game::Projectile> Watched(const engine::Template<game::Projectile>& base, std::function<void()> onLaunch,
                                           std::function<void(const game::Projectile&)> onLanded) {
  return {base.name, [base, onLaunch, onLanded](engine::Scene& scene, engine::SceneObject* parent) {
            game::Projectile* projectile = base.build(scene, parent);
            if (projectile) {
              auto* watch = projectile->sceneObject().AddComponent<ProjectileWatch>();
              watch->onLaunch = onLaunch;
              watch->onLanded = onLanded;
            }
            return projectile;
          }};
}

// Throwers along both edges of the road, their barrels turned toward the middle so that the shots
// cross the runner's line a little ahead of it.
ManagerDesc DemoThrowers(const LevelDesc& level, const DeflectDemoSettings& settings) {
  ManagerDesc throwers;
  throwers.kind = "throwers";
  const float end = level.Length() - 45.f;  // stop before the last straight and the ending
  int i = 0;
  for (float d = settings.firstThrower; d < end; d += settings.throwerSpacing, ++i) {
    ElementDesc e;
    e.kind = "thrower";
    e.distance = d;
    e.offset = i % 2 == 0 ? -1.f : 1.f;
    e.width = 0.9f;
    // Facing the runner, the turret's own right is the runner's left.
    e.settings = {{"rate", settings.throwerRate}, {"range", 40.0}, {"speed", 14.0}, {"damage", 1.0},
                  {"turn", e.offset < 0.f ? -11.0 : 11.0}};
    throwers.elements.push_back(e);
  }
  return throwers;
}

}  // namespace

std::string DeflectTally::Summary() const {
  return engine::Str("fired ", fired, ", caught ", caught, ", deflected ", deflected, ", missed ", missed,
                     ", skill shots ", skillShots, ", sword changes ", swordChanges);
}

void DeflectDemoFlow::Start() {
  game::RunnerLevel* runnerLevel = level.Get();
  if (!gameplay || !runnerLevel) return;
  runnerLevel->Initialize();
  runnerLevel->RefreshLevel();
  AddDemoEnvironment(scene(), environment, *runnerLevel->roadManager);
  gameplay->Initialize();
  game::MainPlayerController* player = gameplay->PrepareGameplay(*runnerLevel, settings.gunLevel);
  if (!player) {
    engine::LogError("deflect demo: the player could not be made");
    return;
  }
  if (view) view->target = &player->runnerFollower->RoadPivotTransform()->sceneObject();
  _subscriptions += player->OnProjectilesDeflected().Subscribe([this](std::span<game::Projectile* const> caught, int n) {
    _tally->caught += n;
    for (int k = 0; k < n; ++k)
      if (caught[static_cast<std::size_t>(k)] && caught[static_cast<std::size_t>(k)]->IsDeflected()) ++_tally->deflected;
  });
  _subscriptions += player->OnActiveGunDataVisualChanged.Subscribe([this](int swordLevel) {
    ++_tally->swordChanges;
    engine::LogInfo(engine::Str("deflect demo: sword of level ", swordLevel + 1, " in hand"));
  });
  _subscriptions += gameplay->OnGameplayFinished.Subscribe([this](bool success) {
    _finished = true;
    engine::LogInfo(engine::Str("deflect demo: ", success ? "end of the road" : "the player died", ": ", _tally->Summary()));
    if (settings.quitAtEnd) engine::Timers::Of(scene()).After(this, 1.f, [] { engine::App::Quit(); });
  });
  runnerLevel->SetActiveState(true);
  gameplay->StartGameplay();
  engine::LogInfo("deflect demo: running");
}

void DeflectDemoFlow::OnDestroyed() {
  if (!_finished) engine::LogInfo(engine::Str("deflect demo: stopped before the end: ", _tally->Summary()));
  _subscriptions.Clear();
}

DeflectDemoFlow* BuildDeflectDemo(engine::Scene& scene, const DeflectDemoSettings& settings) {
  LevelList list = LoadLevelList(ContentDirectory() / "levels");
  if (list.levels.empty()) {
    engine::LogError("deflect demo: no level could be loaded");
    return nullptr;
  }
  LevelDesc desc = list.levels.front();
  desc.managers.push_back(DemoThrowers(desc, settings));

  engine::Scene::BuildScope build(scene);
  engine::PhysicsWorld::Install(scene);
  // The shipped tuning with the run's remote values (--remote-config), as the game would have it.
  if (!game::GameConfigs::HasInstance()) game::GameConfigs::InstallCopy(*LoadGameConfigs())->ApplyRemoteConfig();

  auto* audio = scene.CreateObject("AudioManager")->AddComponent<game::AudioManager>();
  audio->audioConfigs = LoadAudioConfigs();
  audio->audioSourceManagerTemplate = AudioSourceManagerTemplate();
  audio->Initialize();

  engine::SceneObject* cameraObject = &AddDemoCameraAndSun(scene, 200.f, 45.f, 150.f)->sceneObject();
  AddDemoGround(scene);
  game::RunnerLevel* level = engine::Spawn(MakeLevelTemplate(desc), nullptr, engine::vec3(0.f), engine::Identity());
  if (!level) return nullptr;

  auto* flowObject = scene.CreateObject("DeflectDemo");
  auto* flow = flowObject->AddComponent<DeflectDemoFlow>();
  flow->settings = settings;
  flow->level = level;
  std::shared_ptr<DeflectTally> tally = flow->SharedTally();
  for (ThrowerTurret* turret : level->sceneObject().GetComponentsInChildren<ThrowerTurret>(true)) {
    game::ProjectileThrower* thrower = turret->projectileThrower;
    thrower->projectileTemplate = Watched(thrower->projectileTemplate, [tally] { ++tally->fired; },
                                          [tally](const game::Projectile& p) {
                                            if (!p.IsDeflected()) ++tally->missed;
                                          });
  }
  auto* managers = scene.CreateObject("GameplayManagers");
  auto* convertor = managers->AddComponent<game::BulletToNumberConvertor>();
  convertor->digits = DigitTemplates();
  convertor->plusSymbolTemplate = PlusSymbolTemplate();
  auto* guns = managers->AddComponent<game::GunDataCollectionManager>();
  guns->mainGunDataCollection.gunVisualTemplates = SwordTemplates();
  auto* swords = scene.CreateObject("SwordManager")->AddComponent<game::SwordManager>();
  ApplySwordQueueLayout(*swords);
  auto* gameplay = scene.CreateObject("GameplayController")->AddComponent<game::GameplayControllerStandIn>();
  gameplay->bulletToNumberConvertor = convertor;
  gameplay->gunDataCollectionManager = guns;
  gameplay->swordManager = swords;
  engine::Template<game::MainPlayerController> playerTemplate = MainPlayerTemplate();
  gameplay->mainPlayerControllerTemplate = {
      playerTemplate.name, [playerTemplate, tally](engine::Scene& s, engine::SceneObject* parent) {
        game::MainPlayerController* player = playerTemplate.build(s, parent);
        if (player && player->projectileThrower)
          player->projectileThrower->projectileTemplate =
              Watched(player->projectileThrower->projectileTemplate, [tally] { ++tally->skillShots; }, {});
        return player;
      }};
  flow->gameplay = gameplay;
  flow->environment = desc.environment;

  auto* view = cameraObject->AddComponent<DemoChaseView>();
  flow->view = view;
  view->distance = 7.f;
  view->height = 5.5f;
  view->lookAhead = 5.f;
  engine::LogInfo(engine::Str("deflect demo: level ", desc.id, " \"", desc.name, "\", ",
                              level->sceneObject().GetComponentsInChildren<ThrowerTurret>(true).size(), " throwers, ",
                              desc.Length(), " m"));
  return flow;
}

}  // namespace content
