/*
 * Turns the command line into one run. The callbacks made by GameFlags write parsed values into a
 * LaunchSettings, LaunchProblem turns down combinations that do not fit, RunTool may do a
 * command-line job and give its exit status, and BuildMainScene fills the scene from the same
 * settings. The demos branch off early there. The full game first builds its core objects, since
 * the start level check, the level looks and the interface all work on them.
 */
#include "content/scene/MainScene.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "content/load/AnalyticsSummary.h"
#include "content/load/ContentPaths.h"
#include "content/demo/DeflectDemo.h"
#include "content/demo/RenderDemo.h"
#include "content/demo/RoadDemo.h"
#include "content/load/GameConfigsFile.h"
#include "content/load/LevelFile.h"
#include "content/preview/LevelPreview.h"
#include "content/scene/CoreObjects.h"
#include "content/scene/Interface.h"
#include "content/scene/LevelThemeLook.h"
#include "content/scene/HitSparks.h"
#include "content/scene/PassedLooksHider.h"
#include "content/scene/WinMoment.h"
#include "content/load/LevelThemesFile.h"
#include "content/scene/ScriptFlags.h"
#include "content/templates/GameSprites.h"
#include "engine/core/Log.h"
#include "game/core/level/LevelManager.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/utilities/debug/DebugOptions.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

// Also keeps a parsed number well within int, so the narrowing cast in LevelNumberInto loses
// nothing.
constexpr long long kMaxLevelNumber = 999;

// `apply` gets the flag's text and returns the error to show, or an empty string when it took the
// value. Every callback in GameFlags keeps to this.
engine::ExtraFlag Flag(std::string name, std::string valueName, std::string help,
                       std::function<std::string(const std::string&)> apply, bool valueOptional = false) {
  engine::ExtraFlag flag;
  flag.name = std::move(name);
  flag.valueName = std::move(valueName);
  flag.valueOptional = valueOptional;
  flag.help = std::move(help);
  flag.apply = std::move(apply);
  return flag;
}

// Takes the flag by value and hands it back, so a Flag(...) call can be wrapped in place inside
// the list GameFlags returns.
engine::ExtraFlag InGroup(engine::ExtraFlag flag, std::string conflictGroup) {
  flag.conflictGroup = std::move(conflictGroup);
  return flag;
}

// The callback keeps a reference to `target`, so the bool must outlive the flag. It can only turn
// the setting on; leaving the flag out keeps the default.
engine::ExtraFlag Switch(std::string name, std::string help, bool& target, std::string conflictGroup = {}) {
  engine::ExtraFlag flag = Flag(std::move(name), "", std::move(help), [&target](const std::string&) {
    target = true;
    return std::string();
  });
  flag.conflictGroup = std::move(conflictGroup);
  return flag;
}

// A level number as a player counts them; whether the level exists is known once the list is read.
std::function<std::string(const std::string&)> LevelNumberInto(std::optional<int>& target) {
  return [&target](const std::string& value) {
    long long number = 0;
    // Parses into a local first: a bad value returns its error and leaves `target` as it was, so
    // an unset optional still means that the flag was not given.
    std::string error = engine::ParseWholeNumber(value, 1, kMaxLevelNumber, "a level number", number);
    if (error.empty()) target = static_cast<int>(number);
    return error;
  };
}

std::function<std::string(const std::string&)> PathInto(std::optional<std::filesystem::path>& target) {
  return [&target](const std::string& value) {
    if (value.empty()) return std::string("expected a file name");
    target = value;
    return std::string();
  };
}

// The level loop starts where the designer asked: the stored index is what the loop reads.
bool StartAtLevel(game::LevelManager& levels, int levelNumber) {
  const std::size_t count = levels.levelDatas.size();
  // The test for below 1 has to stay beside the one against the count: 0 is not greater than any
  // count and would otherwise be stored as index -1.
  if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > count) {
    engine::LogError(engine::Str("--level ", levelNumber, ": there is no level ", levelNumber,
                                 "; the game has levels 1 to ", count));
    return false;
  }
  // Players count from 1, the stored index from 0: with 12 levels, --level 12 stores index 11 and
  // --level 13 was refused above.
  levels.SetLinearLevelIndex(levelNumber - 1);
  engine::LogInfo(
      engine::Str("starting at level ", levelNumber, " (the saved level index is now ", levelNumber - 1, ")"));
  return true;
}

// --preview-level FILE OUT.png: CLI11 hands the two values over in turn.
engine::ExtraFlag PreviewFlag(std::vector<std::string>& target) {
  engine::ExtraFlag flag = Flag("--preview-level", "FILE OUT.png",
                                "draw a top-down picture of one level file (road, numbered elements, blocks) and exit",
                                [&target](const std::string& value) {
                                  // Two values are a complete pair, so a third can only come from
                                  // giving the flag again. It is refused, which keeps the vector
                                  // at the level file followed by the picture.
                                  if (target.size() == 2) return std::string("may be given only once");
                                  target.push_back(value);
                                  return std::string();
                                });
  flag.valueCount = 2;
  return flag;
}

// Each level wears the theme of its number (or the one --theme names), every hit throws sparks, what
// the runner has passed stops drawing before it covers the runner, and the end of the road is a win.
void AddLevelLooks(engine::Scene& scene, const CoreObjects& core, const std::optional<std::string>& forcedTheme) {
  engine::SceneObject* looks = scene.CreateObject("LevelLooks");
  auto* theme = looks->AddComponent<LevelThemeLook>();
  theme->levelManager = core.levelManager;
  theme->camera = core.cameraController->GameCamera();
  theme->themes = LoadLevelThemes();
  theme->forcedTheme = forcedTheme;
  looks->AddComponent<HitSparks>();
  // Each level has a runner of its own: asked for when needed.
  const auto runner = [gameplay = engine::Ref<game::GameplayController>(core.gameplayController)] {
    // Both the controller and its player may be absent, so whoever calls this must accept null.
    const game::GameplayController* controller = gameplay.Get();
    return controller ? controller->GetMainPlayerController() : nullptr;
  };
  auto* hider = looks->AddComponent<PassedLooksHider>();
  hider->levelManager = core.levelManager;
  hider->camera = core.cameraController->GameCamera();
  // Passes a missing player on as a null transform, so the hider has to be ready for frames
  // without a runner.
  hider->runner = [runner]() -> const engine::Transform* {
    const game::MainPlayerController* player = runner();
    return player ? &player->transform() : nullptr;
  };
  auto* win = looks->AddComponent<WinMoment>();
  win->levelManager = core.levelManager;
  win->camera = core.cameraController->GameCamera();
  // Null also when the player exists but has no humanoid visual. This gives the visual's
  // transform, where the hider above gets the player's own.
  win->runnerBody = [runner]() -> engine::Transform* {
    const game::MainPlayerController* player = runner();
    return player && player->humanoidVisual ? &player->humanoidVisual->transform() : nullptr;
  };
}

}  // namespace

// The callbacks hold references into `settings`: it must stay alive and in the same place for as
// long as the flags may be applied.
std::vector<engine::ExtraFlag> GameFlags(LaunchSettings& settings) {
  return {
      Switch("--demo", "show the render demo scene instead of the game", settings.demo, "scene"),
      Switch("--demo-road", "run the first level's road with a runner to drag sideways", settings.demoRoad, "scene"),
      Switch("--demo-deflect", "the first level with throwers firing at the running player, who deflects",
             settings.demoDeflect, "scene"),
      InGroup(Flag("--demo-level", "N", "play level N (1 is the first) with a scripted steer, logging what happens",
                   LevelNumberInto(settings.demoLevel)),
              "scene"),
      InGroup(Flag("--level", "N", "start the level loop at level N (1 is the first); the saved level moves there",
                   LevelNumberInto(settings.startLevel)),
              "scene"),
      Flag(
          "--validate-levels", "DIR", "check every level file (default: the game's levels) and exit",
          [&settings](const std::string& dir) {
            // The directory is optional, and an empty one stands for the game's own levels. Either
            // way the optional ends up set, which is what makes RunTool validate.
            settings.validateLevels = dir.empty() ? ContentDirectory() / "levels" : std::filesystem::path(dir);
            return std::string();
          },
          true),
      PreviewFlag(settings.previewLevel),
      Flag("--script-tap", "FRAME[@X,Y]",
           "tap in frame FRAME, at the centre or at X,Y (fractions of the window from the top left; repeatable)",
           [&settings](const std::string& value) {
             // Only a tap that parsed is added, so the list holds valid taps in command-line
             // order; the keys below work the same way.
             ScriptedTap tap;
             std::string error = ParseScriptTap(value, tap);
             if (error.empty()) settings.scriptTaps.push_back(tap);
             return error;
           }),
      Flag("--script-key", "FRAME:KEY", "press KEY (Escape, Space, Return, M, ...) in frame FRAME (repeatable)",
           [&settings](const std::string& value) {
             ScriptedKey key;
             std::string error = ParseScriptKey(value, key);
             if (error.empty()) settings.scriptKeys.push_back(key);
             return error;
           }),
      Switch("--bot", "the bot plays: it steers, picks gates, buys upgrades and taps through the screens", settings.bot),
      Flag("--record", "FILE", "write the run's replay (seed, level, each frame's step and input) to FILE",
           PathInto(settings.record)),
      InGroup(Flag("--replay", "FILE", "play the replay in FILE back (on a save of its own; yours is not touched)",
                   PathInto(settings.replay)),
              "scene"),
      Switch("--verify", "with --replay: compare the game state every 60 frames and name the first that differs",
             settings.verify),
      Flag("--ads", "dummy|publisher",
           "which advertisements play: the test platform's panels (default) or the publisher's adapter, which "
           "serves none of the game's own",
           [&settings](const std::string& value) {
             using TarselGames::Marketing::Ads::AdPlatformKind;
             // Any other word has to be turned down here, because the next line takes whatever is
             // not \"dummy\" for the publisher.
             if (value != "dummy" && value != "publisher") return "expected dummy or publisher, got '" + value + "'";
             settings.adPlatform = value == "dummy" ? AdPlatformKind::Dummy : AdPlatformKind::Publisher;
             return std::string();
           }),
      Flag("--analytics", "on|off", "write the analytics lines to analytics.jsonl in the data folder (default on)",
           [&settings](const std::string& value) {
             if (value != "on" && value != "off") return "expected on or off, got '" + value + "'";
             settings.analytics = value == "on";
             return std::string();
           }),
      Flag("--theme", "NAME", "every level wears the level theme NAME (see config/level_themes.json)",
           [&settings](const std::string& value) {
             if (value.empty()) return std::string("expected a theme name");
             settings.theme = value;
             return std::string();
           }),
      Flag("--analytics-summary", "FILE",
           "print runs started, completed, failed and the median time per level from an analytics file or a "
           "folder of them (repeatable), and exit",
           [&settings](const std::string& value) {
             settings.analyticsSummary.emplace_back(value);
             return std::string();
           }),
  };
}

// Reports the first problem found, so a command line with several shows them one at a time:
// --verify with --record but no --replay names only the missing replay.
std::optional<std::string> LaunchProblem(const LaunchSettings& settings) {
  if (settings.verify && !settings.replay) return "--verify checks a replay: give it with --replay FILE";
  if (settings.replay && settings.record) return "--replay and --record cannot be used together";
  if (settings.replay && (settings.bot || !settings.scriptTaps.empty() || !settings.scriptKeys.empty()))
    return "--replay plays the recorded input alone: leave out --bot and --script-tap";
  // The optional demoLevel counts as soon as it is set. --level is not in this test, so a
  // recording may begin at a chosen level.
  if (settings.record && (settings.demo || settings.demoRoad || settings.demoDeflect || settings.demoLevel))
    return "--record records the level loop: leave out the demo flags";
  return std::nullopt;
}

// At most one tool runs, in the order preview, analytics summary, validation. An empty result
// means that no tool was asked for and the game should start. The content directory is checked
// before anything else, so a problem there ends the run with status 1 whichever flags were given.
std::optional<int> RunTool(const LaunchSettings& settings) {
  if (const auto problem = ContentDirectoryProblem()) {
    engine::LogError(*problem + "; nothing to play");
    return 1;
  }
  if (settings.previewLevel.size() == 2)
    return PreviewLevelFile(settings.previewLevel[0], settings.previewLevel[1], std::cout);
  if (!settings.analyticsSummary.empty()) return RunAnalyticsSummary(settings.analyticsSummary, std::cout, std::cerr);
  if (!settings.validateLevels) return std::nullopt;
  // Validation is given the forward speed from the game's own configs, so changing that speed can
  // change what it reports.
  const float runnerSpeed = LoadGameConfigs()->MainPlayerRunnerForwardSpeed;
  // Any result other than 0 becomes exit status 1, so a script can rely on those two values.
  return ValidateLevelDirectory(*settings.validateLevels, std::cout, runnerSpeed) == 0 ? 0 : 1;
}

bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& options, const LaunchSettings& settings) {
  game::TagsAndLayers::RegisterLayers();  // the engine knows no layer names of its own
  // Stays open until the function returns, so it also spans the demo branches and everything the
  // helpers below create.
  engine::Scene::BuildScope scope(scene);
  engine::LogInfo("game data from " + ContentDirectory().string());
  HandInGameSprites();
  engine::Renderer::SetAliveFrameTitle("Deflect Runner");
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  // Each demo builds its own scene and returns before the core objects, so nothing further down,
  // such as the level looks, the interface or the scripted input, is set up for it.
  if (settings.demo) {
    BuildRenderDemo(scene);
    return true;
  }
  if (settings.demoRoad) return BuildRoadDemo(scene);
  if (settings.demoDeflect || settings.demoLevel) {
    DeflectDemoSettings demo;
    // --demo-level reuses the deflect demo with another level, without added throwers and with the
    // weaving steer; --demo-deflect alone keeps the demo's default settings.
    if (settings.demoLevel) {
      demo.levelNumber = *settings.demoLevel;
      demo.addThrowers = false;
      demo.weave = true;
    }
    // A headless run has no window to close, so the demo is told to quit when it reaches the end.
    demo.quitAtEnd = options.mode == engine::RunMode::Headless;
    return BuildDeflectDemo(scene, demo) != nullptr;
  }
  CoreSettings coreSettings;
  coreSettings.adPlatform = settings.adPlatform;
  const CoreObjects core = BuildCoreObjects(scene, coreSettings);
  // An empty level list is still playable when the test level is switched on; only when both are
  // missing is there nothing to run.
  if (core.levelManager->levelDatas.empty() && !core.levelManager->enableTestLevel) {
    engine::LogError(engine::Str("no playable level in ", (ContentDirectory() / "levels").string(),
                                 " (each problem is listed above)"));
    return false;
  }
  // Has to follow the core objects, whose level list it checks the number against. A number out of
  // range fails the whole build instead of falling back to another level.
  if (settings.startLevel && !StartAtLevel(*core.levelManager, *settings.startLevel)) return false;
  AddSun(scene);
  AddGround(scene);
  AddLevelLooks(scene, core, settings.theme);
  BuildInterface(scene, core);
  AddScriptedInput(scene, settings.scriptTaps, settings.scriptKeys);
  // Reached only for the full game, after its scene is complete; the demos and the failed builds
  // have returned by now.
  game::DebugOptions::OnStartup();
  return true;
}

}  // namespace content
