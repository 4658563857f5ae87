#include "content/scene/CoreObjects.h"

#include <memory>

#include "content/load/ContentPaths.h"
#include "content/scene/LevelBuilder.h"
#include "content/load/LevelFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace content {

engine::Template<game::AudioSourceManager> AudioSourceManagerTemplate() {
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
  environment.placement = static_cast<game::EnvironmentManager::Placement>(desc.placement);
  environment.forwardInterval = desc.forwardInterval;
  environment.sideDistance = desc.sideDistance;
  environment.heightMin = desc.heightMin;
  environment.heightMax = desc.heightMax;
  environment.forwardIntervalRandomness = desc.forwardIntervalRandomness;
  environment.sideDistanceRandomness = desc.sideDistanceRandomness;
}

CoreObjects BuildCoreObjects(engine::Scene& scene, const CoreSettings& settings) {
  engine::Scene::BuildScope scope(scene);
  CoreObjects out;

  engine::SceneObject* audioObject = scene.CreateObject("AudioManager");
  out.audioManager = audioObject->AddComponent<game::AudioManager>();
  out.audioManager->audioConfigs = LoadAudioConfigs(settings.audioConfigsFile);
  out.audioManager->audioSourceManagerTemplate = AudioSourceManagerTemplate();

  engine::SceneObject* hapticObject = scene.CreateObject("HapticManager");
  out.hapticManager = hapticObject->AddComponent<game::HapticManager>();
  out.hapticManager->minHapticInterval = settings.minHapticInterval;

  out.feelingsManager = scene.CreateObject("FeelingsManager")->AddComponent<game::FeelingsManager>();

  out.levelManager = scene.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
  const std::filesystem::path levels =
      settings.levelsDirectory.empty() ? ContentDirectory() / "levels" : settings.levelsDirectory;
  FillLevelManager(*out.levelManager, LoadLevelList(levels));

  engine::SceneObject* gameObject = scene.CreateObject("GameManager");
  out.gameManager = gameObject->AddComponent<game::GameManager>();
  // The shipped tuning is live before any component runs, so whatever reads it first reads it.
  out.gameManager->gameConfigs = LoadGameConfigs(settings.gameConfigsFile);
  game::GameConfigs::InstallCopy(*out.gameManager->gameConfigs);
  out.gameManager->audioManager = out.audioManager;

  out.loading = gameObject->AddComponent<LoadingPanelStandIn>();
  out.loading->gameManager = out.gameManager;
  out.loading->seconds = settings.loadingSeconds;
  return out;
}

void AddScriptedTaps(engine::Scene& scene, const std::vector<long long>& frames) {
  if (frames.empty()) return;
  auto* script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  const glm::vec2 centre(engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.5f);
  for (long long frame : frames) script->Tap(frame, centre);
}

}  // namespace content
