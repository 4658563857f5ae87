#pragma once
// Builds the game's main scene in code and declares the game's own command-line flags.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/scene/CoreObjects.h"
#include "engine/app/Options.h"
#include "engine/scene/Scene.h"

namespace content {

struct LaunchSettings {
  bool demoRoad = false;  // --demo-road: the first level's road with a runner to drag
  bool demoDeflect = false;  // --demo-deflect: throwers fire at the running player, who deflects
  std::optional<int> demoLevel;  // --demo-level N: level N played by a weaving script
  std::optional<int> startLevel;  // --level N: the level loop starts at level N (1 is the first)
  std::optional<std::filesystem::path> validateLevels;  // --validate-levels [DIR]
  std::vector<std::string> previewLevel;  // --preview-level FILE OUT.png: the level file, then the picture
  bool demo = false;  // --demo: the render demo scene instead of the game
  std::vector<ScriptedTap> scriptTaps;  // --script-tap FRAME[@X,Y]: scripted taps
  std::vector<ScriptedKey> scriptKeys;  // --script-key FRAME:KEY: scripted key presses
  bool bot = false;  // --bot: the bot plays, as a finger would
  std::optional<std::filesystem::path> record;  // --record FILE: the run's replay goes there
  std::optional<std::filesystem::path> replay;  // --replay FILE: the run plays that replay back
  bool verify = false;  // --verify: a replay checks the game state against its recording
  // --ads dummy|publisher: the test platform's panels or the publisher's adapter
  TarselGames::Marketing::Ads::AdPlatformKind adPlatform = TarselGames::Marketing::Ads::AdPlatformKind::Dummy;
  bool analytics = true;  // --analytics on|off: the analytics lines in <data dir>/analytics.jsonl
  std::vector<std::filesystem::path> analyticsSummary;  // --analytics-summary FILE...: print and exit
  std::optional<std::string> theme;  // --theme NAME: every level wears that level theme
};

std::vector<engine::ExtraFlag> GameFlags(LaunchSettings& settings);
// Flags that make no sense together or alone (--verify without --replay); the line to print, or none.
std::optional<std::string> LaunchProblem(const LaunchSettings& settings);
// A command-line tool run instead of the game (--validate-levels, --preview-level); its exit status, or none.
std::optional<int> RunTool(const LaunchSettings& settings);
// Creates the scene's objects for this run. Returns false (after logging why) when it cannot.
bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& options, const LaunchSettings& settings);

}  // namespace content
