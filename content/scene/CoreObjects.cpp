/*
 * Builds the long-lived scene objects of the game and wires them to one another. BuildCoreObjects
 * loads the configs, the level list and the templates, adds the components, fills their references
 * and returns pointers to them in a CoreObjects. The level list is used twice: to fill the level
 * manager, and to give LevelEnvironments a table of decoration settings by level id. From then on
 * an event drives that table: a newly created level has its id looked up, and ApplyEnvironment
 * copies the settings found into the environment manager. Sun, ground and scripted input are
 * separate calls for the caller to add.
 */
#include "content/scene/CoreObjects.h"

#include <memory>

#include "content/load/ContentPaths.h"
#include "content/load/UpgradesFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/sounds/MusicLoop.h"
#include "content/scene/MarketingObjects.h"
#include "content/load/LevelFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "content/scene/GameCamera.h"
#include "content/templates/BulletDigits.h"
#include "content/templates/PreEnding.h"
#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "content/templates/WorldMaterials.h"
#include "game/elements/SwordLayoutGizmos.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/guns/GunDataCollectionManager.h"

namespace content {

namespace {

// Hands each created level's decoration settings to the environment manager, which lays them
// along the level's roads when the gameplay controller prepares it.
class LevelEnvironments final : public engine::Component {
 public:
  engine::Ref<game::LevelManager> levelManager;
  engine::Ref<game::EnvironmentManager> environmentManager;
  std::vector<std::pair<int, EnvironmentDesc>> environments;  // by level id

  // Needs levelManager to be set already. BuildCoreObjects fills it after AddComponent, which
  // works because its build scope holds creation back until the fields are in place. Without a
  // level manager nothing is subscribed.
  void OnCreate() override {
    if (game::LevelManager* levels = levelManager.Get())
      _created = levels->OnRunnerLevelCreated.Subscribe([this](game::RunnerLevel*) { Apply(); });
  }

 private:
  // Takes the id from the manager rather than from the level sent with the event, so
  // CurrentLevelUniqueID must already name the new level when OnRunnerLevelCreated is raised.
  void Apply() {
    game::LevelManager* levels = levelManager.Get();
    game::EnvironmentManager* environment = environmentManager.Get();
    if (!levels || !environment) return;
    const int id = levels->CurrentLevelUniqueID();
    // The first entry with a matching id ends the search. The table holds the listed levels first
    // and the test level last, so a listed level wins if the two share an id.
    for (const auto& [levelId, desc] : environments)
      if (levelId == id) return ApplyEnvironment(*environment, desc);
    // A level with no entry gets no decoration: emptying the templates drops those of the level
    // before it. The distances and intervals can stay, since the next match overwrites them
    // together with the templates.
    environment->environmentAssetTemplates.clear();
  }
  engine::Subscription _created;
};

}  // namespace

void AddSun(engine::Scene& scene) {
  engine::SceneObject* sun = scene.CreateObject("Sun");
  // Only the rotation is set: a directional light shines the same way everywhere, so its position
  // has no effect.
  sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
  sun->AddComponent<engine::DirectionalLight>();
}

void AddGround(engine::Scene& scene) {
  auto* ground = scene.CreateObject("Ground");
  // Its top lies 4 cm under the road, below the road's edge band.
  ground->transform().SetPosition({0.f, -0.09f, 0.f});
  // The box is 0.1 high and centred on y = -0.09, so its top is at -0.09 + 0.05 = -0.04. A new
  // height must shift the centre by half the change to keep that top in place.
  ground->transform().SetLocalScale({600.f, 0.1f, 600.f});
  ground->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), WorldMaterial(WorldPart::Ground));
}

engine::Template<game::AudioSourceManager> AudioSourceManagerTemplate() {
  // The function runs once for each instance and captures nothing, so each pooled player gets an
  // object and an AudioSource of its own under the parent it is given.
  return {"AudioSourceManager", [](engine::Scene& scene, engine::SceneObject* parent) {
            engine::SceneObject* object = scene.CreateObject("AudioSourceManager", parent);
            auto* source = object->AddComponent<engine::AudioSource>();
            auto* manager = object->AddComponent<game::AudioSourceManager>();
            manager->audioSource = source;
            return manager;
          }};
}

void ApplyEnvironment(game::EnvironmentManager& environment, const EnvironmentDesc& desc) {
  environment.environmentAssetTemplates = EnvironmentTemplates(desc);
  // The placement crosses over by number, with no check, so the values used in EnvironmentDesc
  // must stay in step with those of EnvironmentManager::Placement.
  environment.placement = static_cast<game::EnvironmentManager::Placement>(desc.placement);
  environment.forwardInterval = desc.forwardInterval;
  environment.sideDistance = desc.sideDistance;
  environment.heightMin = desc.heightMin;
  environment.heightMax = desc.heightMax;
  environment.forwardIntervalRandomness = desc.forwardIntervalRandomness;
  environment.sideDistanceRandomness = desc.sideDistanceRandomness;
  environment.roadClearance = 1.5f;  // the widest decoration (a tree's crown) stays clear of the edge
}

CoreObjects BuildCoreObjects(engine::Scene& scene, const CoreSettings& settings) {
  // Must stay the first step: the components below are added before their references are known,
  // and the scope keeps them from being created half filled.
  engine::Scene::BuildScope scope(scene);
  CoreObjects out;

  engine::SceneObject* audioObject = scene.CreateObject("AudioManager");
  out.audioManager = audioObject->AddComponent<game::AudioManager>();
  out.audioManager->audioConfigs = LoadAudioConfigs(settings.audioConfigsFile);
  out.audioManager->audioSourceManagerTemplate = AudioSourceManagerTemplate();
  out.audioManager->musicClip = engine::audio::Synth::Make("MusicLoop", MusicLoopRecipe());
  out.audioManager->musicVolume = kMusicLoopVolume;

  engine::SceneObject* hapticObject = scene.CreateObject("HapticManager");
  out.hapticManager = hapticObject->AddComponent<game::HapticManager>();
  out.hapticManager->minHapticInterval = settings.minHapticInterval;

  out.feelingsManager = scene.CreateObject("FeelingsManager")->AddComponent<game::FeelingsManager>();

  out.levelManager = scene.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
  const std::filesystem::path levels =
      settings.levelsDirectory.empty() ? ContentDirectory() / "levels" : settings.levelsDirectory;
  // Kept in a local because it is needed again further down, where the environment table is filled
  // from the same levels that the level manager received.
  const LevelList list = LoadLevelList(levels);
  FillLevelManager(*out.levelManager, list);

  out.highScoreTracker = scene.CreateObject("HighScoreTracker")->AddComponent<game::HighScoreTracker>();
  SetUpHighScoreSign(*out.highScoreTracker);
  out.cameraController = BuildGameCamera(scene);

  engine::SceneObject* gameplayObject = scene.CreateObject("GameplayController");
  // The convertor and the gun data sit on the gameplay controller's object and are made before it,
  // so that their pointers are at hand when its references are filled.
  auto* convertor = gameplayObject->AddComponent<game::BulletToNumberConvertor>();
  convertor->digits = DigitTemplates();
  convertor->plusSymbolTemplate = PlusSymbolTemplate();
  auto* guns = gameplayObject->AddComponent<game::GunDataCollectionManager>();
  guns->mainGunDataCollection.gunVisualTemplates = SwordTemplates();
  out.swordManager = scene.CreateObject("SwordManager")->AddComponent<game::SwordManager>();
  ApplySwordQueueLayout(*out.swordManager);
  out.swordManager->sceneObject().AddComponent<game::SwordLayoutGizmos>();
  out.environmentManager = scene.CreateObject("Environment")->AddComponent<game::EnvironmentManager>();
  auto* environments = out.environmentManager->sceneObject().AddComponent<LevelEnvironments>();
  environments->levelManager = out.levelManager;
  environments->environmentManager = out.environmentManager;
  // Stored under the level's own id, not its place in the list, because Apply compares the entries
  // with CurrentLevelUniqueID.
  for (const LevelDesc& level : list.levels) environments->environments.emplace_back(level.id, level.environment);
  // The test level is held apart from the list, so it needs an entry of its own; without one it
  // would run undecorated.
  if (list.testLevel) environments->environments.emplace_back(list.testLevel->id, list.testLevel->environment);

  out.upgradesController = gameplayObject->AddComponent<game::UpgradesController>();
  out.upgradesController->AllUpgradeItems = LoadUpgradeItems(settings.upgradesFile);

  out.gameplayController = gameplayObject->AddComponent<game::GameplayController>();
  out.gameplayController->cameraController = out.cameraController;
  out.gameplayController->upgradesController = out.upgradesController;
  out.gameplayController->levelManager = out.levelManager;
  out.gameplayController->environmentManager = out.environmentManager;
  out.gameplayController->highScoreTracker = out.highScoreTracker;
  out.gameplayController->gunDataCollectionManager = guns;
  out.gameplayController->swordManager = out.swordManager;
  out.gameplayController->bulletToNumberConvertor = convertor;
  out.gameplayController->mainPlayerControllerTemplate = MainPlayerTemplate();

  engine::SceneObject* gameObject = scene.CreateObject("GameManager");
  out.gameManager = gameObject->AddComponent<game::GameManager>();
  // The shipped tuning is live before any component runs, so whatever reads it first reads it.
  out.gameManager->gameConfigs = LoadGameConfigs(settings.gameConfigsFile);
  // The pointer is dereferenced unchecked, so LoadGameConfigs has to return an object even when
  // the file cannot be read.
  game::GameConfigs::InstallCopy(*out.gameManager->gameConfigs);
  out.gameManager->audioManager = out.audioManager;
  out.gameManager->gameplayController = out.gameplayController;
  out.gameManager->levelManager = out.levelManager;
  out.marketingManager = BuildMarketingObjects(scene, settings.marketingConfigsFile, settings.adPlatform);
  return out;
}

void AddScriptedInput(engine::Scene& scene, const std::vector<ScriptedTap>& taps, const std::vector<ScriptedKey>& keys) {
  // Leaves before Install, so a run without scripted input gets no script source.
  if (taps.empty() && keys.empty()) return;
  // The input system takes ownership of the source; the pointer it returns is used here just to
  // queue the events.
  auto* script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  const glm::vec2 window(static_cast<float>(engine::Input::ScreenWidth()), static_cast<float>(engine::Input::ScreenHeight()));
  // Fractions become window coordinates at the size read above: {0.5, 0.25} in a 1080 by 1920
  // window is {540, 480}. A later resize does not move taps already queued.
  for (const ScriptedTap& tap : taps) script->Tap(tap.frame, tap.at * window);
  for (const ScriptedKey& key : keys) script->KeyTap(key.frame, key.keycode);
}

}  // namespace content
