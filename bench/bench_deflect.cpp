// bench_deflect: the deflect demo's level with a squad of throwers that keeps pace with the running
// player, a few to thirty metres ahead of it across the road, so that about 500 projectiles are in
// flight around it all the time while it catches and deflects them (digits, skill shots and sword
// changes included). The squad rides along so the pools fill once and later frames are steady.
// Two scenes: the runner keeps to the middle of the road, then weaves across it (the level demo's
// steer), so the catches come from every angle and the sword turns all the time.
// Prints for each, over steady frames after a warm-up:
//   - logic + physics per frame (headless Scene::Step) against the 16.67 ms budget of 60 fps
//     (goal: under 3 %),
//   - heap allocations per steady frame (goal: 0),
//   - draw calls of one offscreen frame of the same moment (goal: at most 150).
// Figures only: nothing passes or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/AllocStats.h"
#include "bench/BenchShared.h"
#include "content/demo/DeflectDemo.h"
#include "content/templates/Projectiles.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrower.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 300;
constexpr int kRuns = 3;  // the scene is played this many times; the quietest run is reported

constexpr int kSquad = 24;
constexpr float kSquadRate = 11.f;  // shots per second each

content::DeflectDemoSettings BenchSettings(bool weave) {
  content::DeflectDemoSettings settings;
  settings.firstThrower = 1e6f;  // none of the level's own: the squad does the firing
  settings.weave = weave;
  return settings;
}

// Keeps a thrower at a fixed place ahead of the player, facing back at it.
class Escort final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> player;
  engine::vec3 offset{0.f};
  void Update() override {
    if (engine::SceneObject* p = player.Get()) transform().SetPosition(p->transform().Position() + offset);
  }
};

void AddSquad(engine::Scene& scene, game::MainPlayerController& player) {
  engine::Scene::BuildScope build(scene);
  for (int i = 0; i < kSquad; ++i) {
    auto* o = scene.CreateObject("SquadThrower");
    o->transform().SetRotation(engine::Euler(0.f, 180.f, 0.f));
    auto* escort = o->AddComponent<Escort>();
    escort->player = &player.sceneObject();
    escort->offset = {-2.4f + 4.8f * static_cast<float>(i % 6) / 5.f, 1.1f, 6.f + 4.f * static_cast<float>(i / 6)};
    auto* thrower = o->AddComponent<game::ProjectileThrower>();
    thrower->projectileTemplate = content::ProjectileTemplate();
    thrower->maxCapacity = 64;
    thrower->Initialize(o->transform(), 14.f);
    thrower->Stats().Rate.SetForceFinalValueModificationValue(kSquadRate - thrower->Stats().Rate.MinValue());
    thrower->Stats().Range.SetForceFinalValueModificationValue(30.f - thrower->Stats().Range.MinValue());
    thrower->Stats().Rate.ResetModifiers(true);
    thrower->Stats().Range.ResetModifiers(true);
    thrower->SetActiveState(true);
  }
}

struct Run {
  std::vector<double> ms;
  long long allocations = 0;
  int minInFlight = 1 << 30, maxInFlight = 0;
  double meanInFlight = 0.0;
  content::DeflectTally tally;
};

// One run of the scene; `perFrame(measured)` after every frame (drawing, when there is a renderer).
template <typename F>
Run Play(bool weave, bool withRenderer, F&& perFrame) {
  engine::Time::Reset();
  engine::Random::Global().Seed(1);
  game::GameConfigs::ClearInstance();
  Run run;
  engine::Scene scene;
  scene.MakeCurrent();
  if (withRenderer) scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  content::DeflectDemoFlow* flow = content::BuildDeflectDemo(scene, BenchSettings(weave));
  if (!flow) return run;
  scene.Step(kStep);  // the demo makes the player on its first frame
  if (!flow->gameplay || !flow->gameplay->GetMainPlayerController()) return run;
  AddSquad(scene, *flow->gameplay->GetMainPlayerController());
  for (int i = 0; i < kWarmUpFrames; ++i) {
    scene.Step(kStep);
    perFrame(false);
  }
  double inFlightSum = 0.0;
  run.ms.reserve(kMeasuredFrames);  // the frame times are pushed inside the counted part
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const int n = bench::ProjectilesInFlight(scene);  // counted outside the timed and counted part
    run.minInFlight = std::min(run.minInFlight, n);
    run.maxInFlight = std::max(run.maxInFlight, n);
    inFlightSum += n;
    {
      const bench::CountedAllocations counted;
      const auto start = std::chrono::steady_clock::now();
      scene.Step(kStep);
      run.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      run.allocations += counted.Count();
    }
    perFrame(true);
  }
  run.meanInFlight = inFlightSum / kMeasuredFrames;
  run.tally = flow->Tally();
  return run;
}

// Plays one scene kRuns times and prints its figures (named `figure`.* for bench/run); the draw
// calls too unless `logicOnly`.
void Report(const char* figure, bool weave, bool logicOnly) {
  Run logic = Play(weave, false, [](bool) {});
  bench::PrintAllocSitesIfAsked(figure);
  if (logic.ms.empty()) {
    std::fprintf(stderr, "bench_deflect: the %s scene could not be built\n", figure);
    return;
  }
  // On a shared machine the quietest run tells what the code costs (every run plays the same frames).
  const auto mean = [](const Run& run) { return std::accumulate(run.ms.begin(), run.ms.end(), 0.0) / static_cast<double>(run.ms.size()); };
  for (int repeat = 1; repeat < kRuns; ++repeat)
    if (Run again = Play(weave, false, [](bool) {}); !again.ms.empty() && mean(again) < mean(logic)) logic = std::move(again);
  std::vector<double> sorted = logic.ms;
  std::sort(sorted.begin(), sorted.end());
  const double meanMs = mean(logic);
  const double allocations = static_cast<double>(logic.allocations) / kMeasuredFrames;
  const std::string prefix = figure;
  bench::Figure((prefix + ".logic_pct").c_str(), 100.0 * meanMs / kBudgetMs);
  bench::Figure((prefix + ".allocs").c_str(), allocations);
  std::printf("bench_deflect, %s: %d steady frames after %d, projectiles in flight %d..%d (mean %.0f)\n",
              weave ? "the runner weaving" : "the runner in the middle", kMeasuredFrames, kWarmUpFrames,
              logic.minInFlight, logic.maxInFlight, logic.meanInFlight);
  std::printf("  logic + physics    mean %.3f ms, median %.3f ms, p95 %.3f ms = %.2f %% of the 16.67 ms budget (goal < 3 %%), quietest of %d runs\n",
              meanMs, sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], 100.0 * meanMs / kBudgetMs, kRuns);
  std::printf("  heap allocations   %.2f per steady frame (goal 0)\n", allocations);
  std::printf("  the player so far  %s (the squad's shots are not counted as fired)\n", logic.tally.Summary().c_str());

  if (logicOnly) return;
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  if (!bench::OpenOffscreenForDrawCalls(platform)) return;
  int maxDrawCalls = 0;
  long long drawCallSum = 0;
  engine::Renderer::FrameStats busiest;
  Play(weave, true, [&](bool measured) {
    engine::Renderer::Current().FinishFrame();
    platform.Present();
    if (!measured) return;
    const engine::Renderer::FrameStats stats = engine::Renderer::Current().LastFrameStats();
    const int calls = stats.drawCalls;
    if (calls > maxDrawCalls) busiest = stats;
    maxDrawCalls = std::max(maxDrawCalls, calls);
    drawCallSum += calls;
  });
  bench::Figure((prefix + ".draw_calls").c_str(), maxDrawCalls);
  std::printf("  draw calls         mean %.1f, most %d per frame at %dx%d (goal <= 150)\n",
              static_cast<double>(drawCallSum) / kMeasuredFrames, maxDrawCalls, platform.Width(), platform.Height());
  std::printf("    busiest frame:   %s\n", engine::Renderer::DescribeDrawKinds(busiest).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  // "logic": only the logic + physics frames, without the draw-call pass (for a profiler).
  const bool logicOnly = argc > 1 && std::string(argv[1]) == "logic";
  if (argc > 1 && !logicOnly) {
    std::fprintf(stderr, "bench_deflect: unknown argument '%s' (logic or nothing)\n", argv[1]);
    return 2;
  }
  Report("deflect", false, logicOnly);
  Report("weave", true, logicOnly);
  return 0;
}
