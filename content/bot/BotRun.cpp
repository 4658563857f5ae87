/*
 * Plays the main scene headless and hands back what the bot saw. The clock, input, random source
 * and tuning start over before the platform and scene exist, so nothing from an earlier run leaks
 * in. The app then runs frames until a finished level asks it to quit or the frame limit ends it.
 */
#include "content/bot/BotRun.h"

#include <memory>

#include "content/scene/MainScene.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/config/GameConfigs.h"

namespace content::bot {

BotRunResult PlayHeadless(const BotRunOptions& run) {
  engine::Scene* previous = engine::Scene::Current();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Random::Global().Seed(run.seed);
  game::GameConfigs::ClearInstance();

  engine::AppOptions options;
  options.mode = engine::RunMode::Headless;
  options.seed = run.seed;
  options.frames = run.maxFrames;
  engine::HeadlessPlatform platform;
  platform.Open(options);
  engine::Platform::Install(&platform);  // uninstalls itself when the run is over

  BotRunResult result;
  {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::InputSystem* inputs = engine::InputSystem::Install(scene);
    result.built = BuildMainScene(scene, options, LaunchSettings{});
    if (result.built) {
      engine::App app(platform, options);
      BotPlayer* bot = run.bot ? inputs->AddSource(std::make_unique<BotPlayer>(scene)) : nullptr;
      if (bot)
        bot->onLevelFinished = [&](const LevelResult&) {
          // With levels = 3 this turns true once Results() holds three entries; levels = 0 keeps
          // it false, leaving `enough` and maxFrames to end the run.
          const bool allPlayed = run.levels > 0 && static_cast<int>(bot->Results().size()) >= run.levels;
          if (allPlayed || (run.enough && run.enough(bot->Results()))) engine::App::Quit();
        };
      if (run.prepare) run.prepare(scene, app);
      result.frames = app.Run(scene).frames;
      // Copied before DestroyAll, since the input system took ownership of the bot.
      if (bot) result.levels = bot->Results();
      if (run.finished) run.finished(scene);
    }
    scene.DestroyAll();
  }
  if (previous) previous->MakeCurrent();
  return result;
}

}  // namespace content::bot
