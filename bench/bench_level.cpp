// bench_level: the reference level, level 1 as the game plays it: the main scene the executable builds
// (content::BuildMainScene, headless), played from the menu by a scripted tap and a scripted steer to
// the level's finish.
// Prints:
//   - logic + physics per frame (headless Scene::Step) from the tap to the finish, against the
//     16.67 ms budget of 60 fps (goal: under 1 %),
//   - simulated seconds per wall second of the whole game process, start-up included: the release
//     game run as a child process on the same level, timed from its start to its exit (goal: over
//     1,000x), with its start-up alone beside it,
//   - heap allocations per steady frame of play (goal: 0),
//   - draw calls of the busiest frame of an offscreen run of the same game (goal: at most 150).
// Figures only: nothing passes or fails.
//
// Usage: bench_level [GAME]. GAME is the executable timed as a whole process; by default the release
// game of this checkout (build/release, as ./play and ./check build it), else this build tree's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchShared.h"
#include "bench/GameProcess.h"
#include "content/scene/MainScene.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/AllocStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/render/Renderer.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/GameplayController.h"
#include "game/runner/RunnerLevel.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr long long kTapFrame = 120;
constexpr long long kSettleFrames = 60;  // after the level starts: not yet steady
constexpr long long kMenuFrame = 80;      // the menu has been up a moment: from here to the tap its frames are steady
constexpr long long kFrameCap = 60 * 60 * 5;  // a level that never finishes stops after 5 minutes of game
constexpr int kWidth = 540, kHeight = 960;

// The scripted steer: from a moment after the tap a finger held on the view weaves the runner a
// little either side of the middle of the road (three sweeps of four seconds, each ending where it
// began), then lets go, so the runner keeps to the middle lane, which the level rewards, to the end.
// Level 1's edge barriers and gates punish a wider weave with a death at the block grid (a third of
// the half road already loses), and a level that is not won measures only part of itself: the run
// prints whether it was won.
void AddPointerSteer(engine::ScriptedInput& script) {
  constexpr long long kSweepFrames = 4 * 60, kSweeps = 3;
  const long long start = kTapFrame + 30;
  const float centre = kWidth * 0.5f, y = kHeight * 0.7f, amplitude = kWidth * 0.012f;  // about 0.14 of the half road
  script.Press(start, {centre, y});
  for (long long f = 1; f <= kSweepFrames * kSweeps; ++f) {
    const float phase = static_cast<float>(f) / static_cast<float>(kSweepFrames) * 6.2831853f;
    script.MoveTo(start + f, {centre + amplitude * std::sin(phase), y});
  }
  script.Release(start + kSweepFrames * kSweeps + 1);
}

struct Run {
  long long frames = 0;
  std::optional<long long> finishFrame;
  bool success = false;  // the player reached the end of the level
  std::vector<double> playMs;   // Scene::Step of each frame from the tap to the finish
  std::vector<double> menuMs;   // Scene::Step of each frame with the menu up, before the tap
  long long menuAllocations = 0;
  long long steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
  int mostDrawCalls = 0;
  long long busiestFrame = 0;
  double Mean() const {
    return playMs.empty() ? 0.0 : std::accumulate(playMs.begin(), playMs.end(), 0.0) / static_cast<double>(playMs.size());
  }
  double Worst() const { return playMs.empty() ? 0.0 : *std::max_element(playMs.begin(), playMs.end()); }
};

// Plays the reference level in this process, headless or (with a platform) offscreen, to its finish or
// the frame cap.
Run Play(engine::SdlPlatform* platform) {
  Run run;
  bench::TempDir saves;
  engine::Time::Reset();
  engine::Random::Global().Seed(1);
  engine::Input::Reset();
  engine::Input::SetScreenSize(kWidth, kHeight);
  engine::RemoteConfig::Main().Clear();
  game::GameConfigs::ClearInstance();
  engine::Prefs::Main().Open(saves.path / "prefs.sqlite3");
  {
    engine::Scene scene;
    scene.MakeCurrent();
    auto* input = engine::InputSystem::Install(scene);
    content::LaunchSettings settings;
    settings.scriptTaps.push_back({kTapFrame});
    engine::AppOptions options;
    options.mode = platform ? engine::RunMode::Offscreen : engine::RunMode::Headless;
    if (!content::BuildMainScene(scene, options, settings)) {
      engine::Prefs::Main().Close();
      return run;
    }
    AddPointerSteer(*input->AddSource(std::make_unique<engine::ScriptedInput>()));

    // The finish: the gameplay controller's report, with whether the player reached the end.
    engine::Subscription finish;
    long long frame = 0;
    if (auto* gameplay = scene.FindFirstOfType<game::GameplayController>(true))
      finish = gameplay->OnGameplayFinished.Subscribe([&run, &frame](bool success) {
        if (run.finishFrame) return;
        run.finishFrame = frame;
        run.success = success;
      });

    run.playMs.reserve(static_cast<std::size_t>(kFrameCap));
    run.menuMs.reserve(static_cast<std::size_t>(kTapFrame));
    while (!run.finishFrame && frame < kFrameCap) {
      ++frame;
      double ms = 0.0;
      long long allocations = 0;
      {
        const bench::CountedAllocations counted(frame >= kTapFrame + kSettleFrames || (frame >= kMenuFrame && frame < kTapFrame));
        const auto start = std::chrono::steady_clock::now();
        scene.Step(kStep);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        allocations = counted.Count();
        counted.Settle(!run.finishFrame);
      }
      if (frame >= kMenuFrame && frame < kTapFrame) {
        run.menuMs.push_back(ms);
        run.menuAllocations += allocations;
      }
      if (frame >= kTapFrame && !run.finishFrame) run.playMs.push_back(ms);
      if (frame >= kTapFrame + kSettleFrames && !run.finishFrame) {
        ++run.steadyFrames;
        run.steadyAllocations += allocations;
        if (allocations > 0) ++run.steadyFramesAllocating;
      }
      if (platform) {
        engine::Renderer::Current().FinishFrame();
        platform->Present();
        const int calls = engine::Renderer::Current().LastFrameStats().drawCalls;
        if (calls > run.mostDrawCalls) {
          run.mostDrawCalls = calls;
          run.busiestFrame = frame;
        }
      }
    }
    run.frames = frame;
    scene.DestroyAll();
  }
  engine::Prefs::Main().Close();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  const Run headless = Play(nullptr);
  bench::PrintAllocSitesIfAsked("bench_level");
  if (headless.frames == 0) {
    std::fprintf(stderr, "bench_level: the main scene could not be built\n");
    return 1;
  }
  const double playSeconds = static_cast<double>(headless.playMs.size()) * kStep;
  std::printf("bench_level: level 1 of the default game from its menu: a tap in frame %lld, then a finger weaving the runner\n",
              kTapFrame);
  if (headless.finishFrame)
    std::printf("  finish             frame %lld, %.1f s of play, success %s\n", *headless.finishFrame,
                playSeconds, headless.success ? "true" : "false");
  else
    std::printf("  finish             none within %lld frames: the figures cover %.1f s of play\n", kFrameCap, playSeconds);
  std::printf("  logic + physics    mean %.3f ms = %.3f %% of the 16.67 ms budget (goal < 1 %%), worst frame %.3f ms\n",
              headless.Mean(), 100.0 * headless.Mean() / kBudgetMs, headless.Worst());
  const double menuMs = headless.menuMs.empty() ? 0.0
                                                : std::accumulate(headless.menuMs.begin(), headless.menuMs.end(), 0.0) /
                                                      static_cast<double>(headless.menuMs.size());
  const double menuAllocations =
      headless.menuMs.empty() ? 0.0 : static_cast<double>(headless.menuAllocations) / static_cast<double>(headless.menuMs.size());
  bench::Figure("level.menu_ms", menuMs);
  bench::Figure("level.menu_allocs", menuAllocations);
  std::printf("  menu screen        mean %.3f ms of logic a frame, %.2f heap allocations a frame (frames %lld to %lld, the menu up "
              "over the level; goal < 0.05 ms, 0 allocations)\n",
              menuMs, menuAllocations, kMenuFrame, kTapFrame - 1);
  const double steadyAllocations =
      headless.steadyFrames ? static_cast<double>(headless.steadyAllocations) / static_cast<double>(headless.steadyFrames) : 0.0;
  bench::Figure("level.logic_pct", 100.0 * headless.Mean() / kBudgetMs);
  bench::Figure("level.worst_ms", headless.Worst());
  bench::Figure("level.allocs", steadyAllocations);
  std::printf("  heap allocations   %.2f per steady frame (goal 0): %lld in %lld steady frames, %lld of them allocate\n",
              steadyAllocations, headless.steadyAllocations, headless.steadyFrames, headless.steadyFramesAllocating);

  // The whole process on the same level: as many frames as the level took here, and a moment more.
  const std::filesystem::path game = argc > 1 ? std::filesystem::path(argv[1]) : bench::DefaultGame();
  const std::vector<std::string> args = {"--headless", "--script-tap", std::to_string(kTapFrame)};
  const long long frames = headless.finishFrame ? *headless.finishFrame + 60 : kFrameCap;
  std::vector<std::string> whole = args;
  whole.insert(whole.end(), {"--frames", std::to_string(frames)});
  std::vector<std::string> startUp = args;
  startUp.insert(startUp.end(), {"--frames", "1"});
  const bench::ProcessRun process = bench::TimeGame(game, whole);
  const bench::ProcessRun alone = bench::TimeGame(game, startUp);
  std::string command = game.string();
  for (const std::string& a : whole) command += " " + a;
  if (process.ok && process.wallSeconds > 0.0) bench::Figure("level.process_x", process.simulatedSeconds / process.wallSeconds);
  if (alone.ok) bench::Figure("level.startup_ms", alone.wallSeconds * 1000.0);
  if (process.ok && process.wallSeconds > 0.0)
    std::printf("  whole process      %.1f s simulated in %.1f ms wall = %.0fx real time, start-up included (goal > 1,000x)\n",
                process.simulatedSeconds, process.wallSeconds * 1000.0, process.simulatedSeconds / process.wallSeconds);
  else
    std::printf("  whole process      not measured: %s\n", process.error.c_str());
  if (alone.ok) std::printf("  start-up alone     %.1f ms wall (the same game, one frame)\n", alone.wallSeconds * 1000.0);
  std::printf("                     timed: %s (a tap, no steer: the command line has none)\n", command.c_str());

  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  if (!bench::OpenOffscreenForDrawCalls(platform)) return 0;
  const Run drawn = Play(&platform);
  bench::Figure("level.draw_calls", drawn.mostDrawCalls);
  std::printf("  draw calls         most %d in one frame (frame %lld of %lld) at %dx%d (goal <= 150)\n", drawn.mostDrawCalls,
              drawn.busiestFrame, drawn.frames, platform.Width(), platform.Height());
  return 0;
}
