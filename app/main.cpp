// deflect-runner: parses the command line, picks the run mode and runs the game loop.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/balance/BalanceReport.h"
#include "content/bot/BotPlayer.h"
#include "content/replay/ReplayRun.h"
#include "content/replay/ReplaySession.h"
#include "content/scene/MainScene.h"
#include <memory>
#include <optional>

#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/debug/Console.h"
#include "engine/debug/ConsoleSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/app/Options.h"
#include "engine/app/Platform.h"
#include "engine/core/AllocStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"

namespace {

// The first line of each run in the log file: which build ran, with which options.
std::string RunHeader(const std::string& program, const std::vector<std::string>& args) {
  std::string line = engine::Str(program, " ", DR_VERSION, " started, options:");
  if (args.empty()) line += " (none)";
  for (const std::string& a : args) line += " " + a;
  return line;
}

int Fail(const std::string& why) {
  engine::LogError(why);
  engine::CloseLogFile();
  return 1;
}

}  // namespace

// The GL driver keeps a few allocations (about 240 bytes) in the driver module it unloads when the
// context goes, so the leak checker sees them with no module to name and would fail every sanitizer
// run of the game. Sanitizer builds keep the driver mapped to the end (RTLD_NODELETE), so its frames
// keep their module name, and only the driver's frames are suppressed: every other leak is reported.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libgallium\n"; }
namespace {
void KeepGlDriverMapped() {
  // One driver file serves every name (hard links), so loading one of them pins them all.
  for (const char* name : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
    if (dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) return;
}
}  // namespace
#else
namespace {
void KeepGlDriverMapped() {}
}  // namespace
#endif

int main(int argc, char** argv) {
  const std::string program = "deflect-runner";
  std::vector<std::string> args(argv + 1, argv + argc);
  content::LaunchSettings settings;
  content::balance::BalanceSettings balance;
  auto flags = content::GameFlags(settings);
  for (engine::ExtraFlag& flag : content::balance::BalanceFlags(balance, "scene")) flags.push_back(std::move(flag));
  const engine::ParseResult parsed = engine::ParseOptions(args, flags);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
    return 2;
  }
  engine::AppOptions options = parsed.options;
  if (const auto problem = content::LaunchProblem(settings)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), problem->c_str());
    return 2;
  }
  if (const auto problem = content::balance::BalanceProblem(balance)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), problem->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::UsageText(program, flags).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program.c_str(), DR_VERSION);
    return 0;
  }

  engine::SetLogLevel(options.logLevel);
  if (const std::optional<int> toolStatus = content::RunTool(settings)) return *toolStatus;
  if (const std::optional<int> reportStatus = content::balance::RunBalanceCommand(balance, options, args, std::cout, std::cerr))
    return *reportStatus;
  // A replay brings its own seed and length; a damaged one or one of another version stops here.
  content::replay::Replay replay;
  if (settings.replay) {
    if (const std::string problem = content::replay::LoadReplay(*settings.replay, replay); !problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
      return 2;
    }
    options.seed = replay.seed;
    options.frames = replay.frames;
    options.width = replay.screenWidth;
    options.height = replay.screenHeight;
  }
  const auto dataDir = engine::ResolveDataDirectory(options, program);
  engine::SetLogFile(dataDir / "deflect-runner.log", RunHeader(program, args));
  // What the analytics SDKs would send, for a developer to read; --analytics off keeps the null sink.
  if (settings.analytics) engine::AnalyticsSink::Install(std::make_unique<engine::JsonLinesSink>(dataDir / "analytics.jsonl"));
  engine::Random::Global().Seed(options.seed);

  // A run that ends before its loop says why on the console and in the log file alike.
  if (options.mode == engine::RunMode::Window && !engine::DisplayAvailable())
    return Fail("no display found (DISPLAY and WAYLAND_DISPLAY are unset). Run with --headless to play "
                "without graphics, or --offscreen to render without a display, for example: "
                "./play --offscreen --frames 300 --screenshot shot.png");

  // Headless runs have no window to say its size; a window's platform sets the real one when it opens.
  engine::Input::SetScreenSize(options.width, options.height);
  std::string error;
  if (options.mode != engine::RunMode::Headless) KeepGlDriverMapped();
  auto platform = engine::CreatePlatform(options.mode, "Deflect Runner", error);
  if (!platform) return Fail(error);
  if (std::string openError = platform->Open(options); !openError.empty()) return Fail(openError);
  engine::Platform::Install(platform.get());

  // Sound and rumble: real devices in a window (silent, with one line, when none opens); never
  // headless, where looking for a controller would cost a quarter of the start-up.
  const bool headless = options.mode == engine::RunMode::Headless;
  engine::AudioDevice::Open(headless ? engine::AudioMode::Silent : engine::AudioMode::Device);
  engine::Haptics::Install(headless ? std::make_unique<engine::NullHaptics>() : engine::Haptics::OpenBest());
  engine::debug::Console::Get();  // exists before the first frame, so the window's overlay pass sees it

  // Saves and remote values: a damaged or unwritable store and a bad remote file are reported by
  // the calls themselves, and the run goes on (in memory, or with the authored values).
  // A replay plays on a save of its own, from the level it recorded; the player's save stays as it was.
  std::filesystem::path replaySaves;
  if (settings.replay) {
    replaySaves = content::replay::MakeReplaySaveDirectory();
    if (replaySaves.empty()) return Fail("no temporary directory for the replay's save");
    engine::Prefs::Main().Open(replaySaves / "prefs.sqlite3");
    content::replay::StartSaveAtLevel(replay.level);
  } else {
    engine::Prefs::Main().Open(dataDir / "prefs.sqlite3");
  }
  if (options.remoteConfig) engine::RemoteConfig::Main().LoadFile(*options.remoteConfig);

  int status = 0;
  {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::InputSystem::Install(scene);  // first in the Input phase: the UI reads what it applies
    scene.AddSystem(std::make_unique<engine::debug::ConsoleSystem>());
    if (!content::BuildMainScene(scene, options, settings)) return Fail("the main scene could not be built");
    engine::App app(*platform, options);
    auto* inputs = engine::InputSystem::Install(scene);
    if (settings.bot) inputs->AddSource(std::make_unique<content::bot::BotPlayer>(scene));
    // The recorder is fed after every other input source, so it sees all that the frame queued.
    content::replay::ReplayRecorder* recorder = nullptr;
    content::replay::ReplayPlayer* player = nullptr;
    if (settings.record) {
      content::replay::Replay header;
      header.version = DR_VERSION;
      header.seed = options.seed;
      header.level = content::replay::CurrentLevelNumber(scene);
      header.screenWidth = engine::Input::ScreenWidth();
      header.screenHeight = engine::Input::ScreenHeight();
      header.screenDpi = engine::Input::ScreenDpi();
      recorder = inputs->AddSource(std::make_unique<content::replay::ReplayRecorder>(scene, header));
    }
    if (settings.replay) {
      // The window the replay plays in may differ: positions and drags mean what they meant then.
      engine::Input::SetScreenSize(replay.screenWidth, replay.screenHeight);
      engine::Input::SetScreenDpi(replay.screenDpi);
      player = inputs->AddSource(std::make_unique<content::replay::ReplayPlayer>(scene, replay, settings.verify));
      app.SetFrameStep([player](float) { return player->NextStep(); });
    }
    const engine::RunSummary summary = app.Run(scene);
    if (recorder) {
      if (const std::string error = content::replay::WriteReplay(*settings.record, recorder->Recording()); !error.empty()) {
        engine::LogError(engine::Str("replay ", settings.record->string(), ": ", error));
        status = 1;
      } else {
        engine::LogInfo(engine::Str("replay written to ", settings.record->string(), " (", summary.frames, " frames)"));
      }
    }
    if (player && settings.verify) {
      if (player->Diverged()) {
        engine::LogError(engine::Str("replay ", settings.replay->string(), ": the game state differs from the recording at frame ",
                                     player->FirstDifferentFrame(), " (", player->ChecksMatched(), " checks matched before it)"));
        status = 1;
      } else {
        std::printf("replay verified: %zu checks over %lld frames match the recording\n", player->ChecksMatched(),
                    summary.frames);
      }
    }
    if (options.mode == engine::RunMode::Headless || options.stats)
      std::printf("%s\n", summary.SummaryLine(options.mode).c_str());
    if (options.stats)
      for (const std::string& line : summary.report.Lines(engine::alloc::Counting())) std::printf("%s\n", line.c_str());
    if (options.screenshot && !summary.screenshotWritten) status = 1;
  }
  engine::Prefs::Main().Close();
  if (!replaySaves.empty()) {
    std::error_code ignored;  // a temporary directory left behind harms nothing
    std::filesystem::remove_all(replaySaves, ignored);
  }
  engine::AnalyticsSink::Install(nullptr);
  engine::AudioDevice::Close();
  engine::CloseLogFile();
  return status;
}
