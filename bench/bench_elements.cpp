// bench_elements: a stress level with every element kind at once: attackers (soldiers and road
// turrets) and their shots, math gates and army crates, all active around the running player from
// the first frame. The same level with twice the elements shows how the cost grows.
// Prints, over steady frames after a warm-up:
//   - logic + physics per frame (headless Scene::Step) against the 16.67 ms budget (goal: under 6 %),
//   - heap allocations per steady frame (goal: 0),
//   - the cost ratio of twice the elements against the level (goal: at most 2.2),
//   - draw calls of offscreen frames of the same run.
// Figures only: nothing passes or fails.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchShared.h"
#include "content/demo/DeflectDemo.h"
#include "content/load/LevelFile.h"
#include "engine/anim/Animator.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/AllocStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevel.h"

namespace {

using nlohmann::json;

constexpr float kStep = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 240;
constexpr int kRuns = 3;  // each level is played this many times; the quietest run is reported
constexpr float kRoadWidth = 24.f;
constexpr float kAttackerRate = 3.f;

struct Counts {
  int enemies = 50, turrets = 50, gates = 20, crateTurrets = 4;  // 4 x 2 crates: a level holds 4 evolve turrets at most
  Counts Twice() const { return {enemies * 2, turrets * 2, gates * 2, crateTurrets * 2}; }
  int Crates() const { return crateTurrets * 2; }
};

// A wide straight road; every element within the first stretch so that all of them act at once.
content::LevelDesc StressLevel(const Counts& n) {
  const float span = 160.f;
  auto spread = [span](int i, int count, float from) { return from + span * static_cast<float>(i) / static_cast<float>(std::max(count, 1)); };
  // Turrets (no body of their own, so their shots pass each other) turn to the runner from a middle
  // band; soldiers stand and strafe off to the sides, where their bodies do not block the turrets'
  // lines of fire; gates and crates stand at the edges. So the turrets' shots reach the runner, who
  // catches and deflects them back down the band.
  auto middle = [](int i) { return -0.12f + 0.24f * static_cast<float>(i % 5) / 4.f; };
  auto aside = [](int i) { return (i % 2 == 0 ? -1.f : 1.f) * (0.45f + 0.4f * static_cast<float>(i / 2 % 3) / 2.f); };
  auto edge = [](int i) { return i % 2 == 0 ? -1.f : 1.f; };
  json enemies = json::array(), turrets = json::array(), gates = json::array(), crates = json::array();
  for (int i = 0; i < n.enemies; ++i)
    enemies.push_back({{"kind", "enemy"}, {"levelDistance", spread(i, n.enemies, 20.f)}, {"offset", aside(i)},
                       {"settings", {{"health", 1e5}, {"moving", i % 2 == 0}, {"moveSpeed", 1.5}}}});
  for (int i = 0; i < n.turrets; ++i)
    turrets.push_back({{"kind", "turret"}, {"levelDistance", spread(i, n.turrets, 22.f)}, {"offset", middle(i)}, {"width", 1.4}});
  for (int i = 0; i < n.gates; ++i)
    gates.push_back({{"kind", "gate"}, {"levelDistance", spread(i, n.gates, 15.f)}, {"offset", edge(i)}, {"width", 6},
                     {"settings", {{"gateWidth", 3}, {"subs", json::array({{{"type", "power"}, {"number", 5}}, {{"type", "rate"}, {"operation", "subtract"}, {"number", 3}, {"layers", i % 2 == 0 ? 2 : 0}}})}}}});
  for (int i = 0; i < n.crateTurrets; ++i)
    crates.push_back({{"kind", "evolveTurret"}, {"levelDistance", spread(i, n.crateTurrets, 30.f)}, {"offset", edge(i + 1)}, {"width", 2}, {"settings", {{"crates", 2}}}});
  const auto document = [&](const auto& keep) {
    const auto part = [&keep](const json& all) {
      json some = json::array();
      for (std::size_t i = 0; i < all.size(); ++i)
        if (keep(i)) some.push_back(all[i]);
      return some;
    };
    return json{
        {"format", 1}, {"ID", 9001}, {"name", "Stress"},
        {"roads", json::array({{{"kind", "spline"}, {"type", "linear"},
                                {"points", json::array({{{"position", {0, 0, 0}}, {"width", kRoadWidth}}, {{"position", {0, 0, 400}}, {"width", kRoadWidth}}})}},
                               {{"kind", "ending"}, {"start", {0, 0, 0}}, {"finish", {0, 0, 15}}, {"width", kRoadWidth}}})},
        {"managers", json::array({{{"kind", "enemies"}, {"elements", part(enemies)}}, {{"kind", "turrets"}, {"elements", part(turrets)}},
                                  {{"kind", "gates"}, {"elements", part(gates)}}, {{"kind", "evolveTurrets"}, {"elements", part(crates)}}})}};
  };
  content::LevelParse parse = content::ParseLevel(document([](std::size_t) { return true; }), "stress.json");
  if (!parse.level) {
    // Past the caps a level file may hold (twice the elements): the elements at odd places go in a
    // second file, read on its own and joined into the first's managers.
    parse = content::ParseLevel(document([](std::size_t i) { return i % 2 == 0; }), "stress-even.json");
    content::LevelParse odd = content::ParseLevel(document([](std::size_t i) { return i % 2 == 1; }), "stress-odd.json");
    for (const auto& problem : odd.problems) parse.problems.push_back(problem);
    if (parse.level && odd.level)
      for (std::size_t m = 0; m < parse.level->managers.size(); ++m) {
        auto& into = parse.level->managers[m].elements;
        const auto& more = odd.level->managers[m].elements;
        into.insert(into.end(), more.begin(), more.end());
      }
    else
      parse.level.reset();
  }
  if (!parse.level) {
    for (const auto& problem : parse.problems) std::fprintf(stderr, "  %s\n", problem.ToString().c_str());
    return {};
  }
  return *parse.level;
}

// Every attacker fires kAttackerRate shots a second, whatever the gates and upgrades say.
void ForceAttackerRate(engine::SceneObject& level) {
  for (game::ProjectileThrower* thrower : level.GetComponentsInChildren<game::ProjectileThrower>(true)) {
    if (!thrower->IsInitialized()) continue;
    game::GameplayElementStat& rate = thrower->Stats().Rate;
    rate.SetForceFinalValueModificationValue(kAttackerRate - rate.MinValue());
    rate.ResetModifiers(true);
  }
}

// The measured frames' step, a function of its own so that an instruction counter can count only
// these frames: bench/run runs `once` and `twice` under callgrind with --toggle-collect=*MeasuredStep*.
[[gnu::noinline]] void MeasuredStep(engine::Scene& scene) { scene.Step(kStep); }

struct Run {
  std::vector<double> ms;
  long long allocations = 0;
  double meanInFlight = 0.0;
  int maxDrawCalls = 0;
  double meanDrawCalls = 0.0;
  engine::Renderer::FrameStats busiest;  // the frame with the most draw calls
  long long fired = 0, deflected = 0, missed = 0;  // over the measured frames
  engine::Animator::PassCounts animators;  // over the measured frames
  double Mean() const { return ms.empty() ? 0.0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()); }
  // The middle frame: on a shared machine a few frames that lost the core would otherwise weigh
  // on the ratio.
  double Median() const {
    if (ms.empty()) return 0.0;
    std::vector<double> sorted = ms;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

Run Play(const Counts& counts, bool withRenderer, engine::SdlPlatform* platform) {
  engine::Time::Reset();
  engine::Random::Global().Seed(1);
  game::GameConfigs::ClearInstance();
  Run run;
  content::DeflectDemoSettings settings;
  settings.level = StressLevel(counts);
  if (settings.level->roads.empty()) return run;
  settings.addThrowers = false;
  engine::Scene scene;
  scene.MakeCurrent();
  if (withRenderer) scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  content::DeflectDemoFlow* flow = content::BuildDeflectDemo(scene, settings);
  if (!flow) return run;
  long long drawCalls = 0;
  content::DeflectTally atStart;
  for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
    const bool measured = i >= kWarmUpFrames;
    if (i == kWarmUpFrames) atStart = flow->Tally();
    if (i == 1) ForceAttackerRate(flow->level->sceneObject());  // once the controller has set the stats
    if (measured && !withRenderer) run.meanInFlight += bench::ProjectilesInFlight(scene) / static_cast<double>(kMeasuredFrames);
    double ms = 0.0;
    long long allocations = 0;
    {
      const bench::CountedAllocations counted(measured);
      const auto start = std::chrono::steady_clock::now();
      if (measured)
        MeasuredStep(scene);
      else
        scene.Step(kStep);
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      allocations = counted.Count();
    }
    const engine::Animator::PassCounts passes = engine::Animator::TakePassCounts();
    if (measured) {
      run.ms.push_back(ms);
      run.allocations += allocations;
      run.animators.posed += passes.posed;
      run.animators.culled += passes.culled;
    }
    if (withRenderer && platform) {
      engine::Renderer::Current().FinishFrame();
      platform->Present();
      if (measured) {
        const engine::Renderer::FrameStats stats = engine::Renderer::Current().LastFrameStats();
        const int calls = stats.drawCalls;
        if (calls > run.maxDrawCalls) run.busiest = stats;
        run.maxDrawCalls = std::max(run.maxDrawCalls, calls);
        drawCalls += calls;
      }
    }
  }
  run.meanDrawCalls = static_cast<double>(drawCalls) / kMeasuredFrames;
  const content::DeflectTally& atEnd = flow->Tally();
  run.fired = atEnd.fired - atStart.fired;
  run.deflected = atEnd.deflected - atStart.deflected;
  run.missed = atEnd.missed - atStart.missed;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  const Counts base;
  // "once" or "twice": plays only that level and prints its frame cost, for a profiler.
  if (argc > 1) {
    const std::string only = argv[1];
    if (only != "once" && only != "twice") {
      std::fprintf(stderr, "bench_elements: unknown argument '%s' (once, twice or nothing)\n", argv[1]);
      return 2;
    }
    const Run run = Play(only == "once" ? base : base.Twice(), false, nullptr);
    std::printf("bench_elements %s: mean %.3f ms, median %.3f ms\n", only.c_str(), run.Mean(), run.Median());
    return run.ms.empty() ? 1 : 0;
  }
  Run one = Play(base, false, nullptr);
  bench::PrintAllocSitesIfAsked("bench_elements");
  Run two = Play(base.Twice(), false, nullptr);
  engine::alloc::ClearAllocSites();
  // The same levels again, in turn: on a shared machine the quietest run of each is the one that
  // tells what the code costs (every run plays the same frames).
  for (int repeat = 1; repeat < kRuns; ++repeat) {
    if (Run again = Play(base, false, nullptr); again.Mean() < one.Mean()) one = std::move(again);
    if (Run again = Play(base.Twice(), false, nullptr); again.Mean() < two.Mean()) two = std::move(again);
  }
  if (one.ms.empty() || two.ms.empty()) {
    std::fprintf(stderr, "bench_elements: the stress level could not be built\n");
    return 1;
  }
  std::printf("bench_elements: %d attackers (%d soldiers, %d turrets), %d gates, %d crates; %d steady frames after %d\n",
              base.enemies + base.turrets, base.enemies, base.turrets, base.gates, base.Crates(), kMeasuredFrames,
              kWarmUpFrames);
  std::printf("  projectiles        %lld fired, %.0f in flight on average, %lld caught and deflected, %lld missed\n",
              one.fired, one.meanInFlight, one.deflected, one.missed);
  std::printf("  characters posed   %.1f per frame, %.1f left unposed out of the camera's view\n",
              static_cast<double>(one.animators.posed) / kMeasuredFrames,
              static_cast<double>(one.animators.culled) / kMeasuredFrames);
  std::printf("  logic + physics    mean %.3f ms = %.2f %% of the 16.67 ms budget (goal < 6 %%), quietest of %d runs\n",
              one.Mean(), 100.0 * one.Mean() / kBudgetMs, kRuns);
  std::printf("  heap allocations   %.2f per steady frame (goal 0)\n", static_cast<double>(one.allocations) / kMeasuredFrames);
  bench::Figure("stress.logic_pct", 100.0 * one.Mean() / kBudgetMs);
  bench::Figure("stress.allocs", static_cast<double>(one.allocations) / kMeasuredFrames);
  bench::Figure("stress2x.allocs", static_cast<double>(two.allocations) / kMeasuredFrames);
  if (one.Median() > 0.0) bench::Figure("stress.ratio", two.Median() / one.Median());
  std::printf("  twice the elements mean %.3f ms (%lld fired, %.0f in flight, %lld deflected), ratio %.2f (goal <= 2.2)\n",
              two.Mean(), two.fired, two.meanInFlight, two.deflected, one.Mean() > 0.0 ? two.Mean() / one.Mean() : 0.0);
  std::printf("                     median frames %.3f ms and %.3f ms, ratio %.2f\n", one.Median(), two.Median(),
              one.Median() > 0.0 ? two.Median() / one.Median() : 0.0);

  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  if (!bench::OpenOffscreenForDrawCalls(platform)) return 0;
  const auto printDrawCalls = [&platform](const char* name, const Run& drawn, const char* figure) {
    bench::Figure(figure, drawn.maxDrawCalls);
    std::printf("  %-18s mean %.1f, most %d per frame at %dx%d (goal <= 150)\n", name, drawn.meanDrawCalls,
                drawn.maxDrawCalls, platform.Width(), platform.Height());
    std::printf("    busiest frame:   %s\n", engine::Renderer::DescribeDrawKinds(drawn.busiest).c_str());
  };
  printDrawCalls("draw calls", Play(base, true, &platform), "stress.draw_calls");
  printDrawCalls("draw calls at 2x", Play(base.Twice(), true, &platform), "stress2x.draw_calls");
  return 0;
}
