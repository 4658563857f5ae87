#pragma once
// The game's always-present scene objects: the game manager, the audio
// manager with its pooled source template, the haptic manager, the feelings manager, the level
// manager with the level list of content/data/levels (broken levels are skipped with an error line;
// each created level hands its decoration settings to the environment manager), the high-score
// tracker with its sign, the game camera, and the gameplay controller with its upgrades, gun data,
// bullet digits, sword manager, environment and player template, which the game manager drives and
// whose level list it reads. The shipped
// tuning, upgrades and sound configuration are read here (problems are logged; defaults stand in).
//
// Call inside the scene's build scope, or on its own: it opens one, so every component is created
// with all of its fields set.
#include <filesystem>
#include <vector>

#include "content/load/AudioConfigsFile.h"
#include "content/load/GameConfigsFile.h"
#include "content/load/LevelFile.h"
#include "content/load/MarketingConfigsFile.h"
#include "content/load/UpgradesFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/level/GameplayController.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/level/LevelManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FeelingsManager.h"
#include "game/feedback/HapticManager.h"
#include "game/economy/UpgradesController.h"
#include "game/elements/swords/SwordManager.h"
#include "game/feedback/CameraController.h"
#include "game/runner/EnvironmentManager.h"
#include "game/marketing/MarketingManager.h"
#include "game/marketing/ads/AdsManager.h"

namespace content {

struct CoreSettings {
  std::filesystem::path gameConfigsFile = GameConfigsPath();
  std::filesystem::path audioConfigsFile = AudioConfigsPath();
  std::filesystem::path upgradesFile = UpgradesPath();
  std::filesystem::path marketingConfigsFile = MarketingConfigsPath();
  // The desktop plays the test platform's advertisements; --ads publisher takes the publisher's adapter.
  TarselGames::Marketing::Ads::AdPlatformKind adPlatform = TarselGames::Marketing::Ads::AdPlatformKind::Dummy;
  float minHapticInterval = 0.1f;
  std::filesystem::path levelsDirectory;  // empty: the shipped levels
};

struct CoreObjects {
  game::GameManager* gameManager = nullptr;
  game::AudioManager* audioManager = nullptr;
  game::HapticManager* hapticManager = nullptr;
  game::FeelingsManager* feelingsManager = nullptr;
  game::LevelManager* levelManager = nullptr;
  game::HighScoreTracker* highScoreTracker = nullptr;
  game::GameplayController* gameplayController = nullptr;
  game::SwordManager* swordManager = nullptr;
  game::EnvironmentManager* environmentManager = nullptr;
  game::CameraController* cameraController = nullptr;
  game::UpgradesController* upgradesController = nullptr;
  TarselGames::Marketing::MarketingManager* marketingManager = nullptr;
};

// The environment manager takes a level's decoration settings (done for every level created).
void ApplyEnvironment(game::EnvironmentManager& environment, const EnvironmentDesc& desc);

// The sun over the world; a grass ground under the roads.
void AddSun(engine::Scene& scene);
void AddGround(engine::Scene& scene);

// A pooled sound player: an object with an AudioSource and its AudioSourceManager.
engine::Template<game::AudioSourceManager> AudioSourceManagerTemplate();

CoreObjects BuildCoreObjects(engine::Scene& scene, const CoreSettings& settings = {});

// Scripted taps and key presses for tests and headless runs (--script-tap, --script-key).
struct ScriptedTap {
  long long frame = 0;
  glm::vec2 at{0.5f};  // fractions of the window, from the top left
};
struct ScriptedKey {
  long long frame = 0;
  int keycode = 0;  // SDL keycode
};
void AddScriptedInput(engine::Scene& scene, const std::vector<ScriptedTap>& taps, const std::vector<ScriptedKey>& keys);

}  // namespace content
