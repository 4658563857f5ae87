// bench_scene: what spawning, destroying and running many live objects costs.
//
// 1. Churn: a level container holds N live objects (N = 500, 1,000, 2,000, 4,000); each step
//    spawns one object under it and destroys the oldest, then runs the destruction phase (the
//    median of batches of 64, the lowest of five repetitions: a busy machine spikes no figure). Every
//    object carries what a short-lived game element carries: two components, a child, a
//    subscription to a shared event, a looped timer and a linked tween. Prints the cost per
//    spawn+destroy and its ratio from 500 to 4,000 (the aim: at most 1.3, a flat cost).
// 2. Movers: 1,000 objects that move every frame, each with a sphere collider (a quarter of them
//    triggers), a looping tween, a looped timer and a look that blinks now and then (ten looks
//    are switched off or on each frame). Prints the cost of a steady frame, what each
//    frame phase takes (physics apart: another area's figure), and the heap allocations per
//    steady frame (the aim: none).
// Figures only: nothing passes or fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/AllocStats.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/timer/Timers.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;

Event<int> g_shared;  // what many short-lived elements listen to (a stage change, a stat change)

// A short-lived element: listens to a shared event, ticks a looped timer, drifts.
struct Element final : Component {
  Subscription listening;
  int heard = 0;
  void OnCreate() override {
    listening = g_shared.Subscribe([this](int v) { heard += v; });
    Timers::Of(scene()).Every(this, 0.25f, [this] { ++heard; });
  }
  void Update() override { transform().Translate(vec3(0.f, 0.f, Time::DeltaTime())); }
};
struct Marker final : Component {};

SceneObject* SpawnElement(Scene& scene, SceneObject* container, int i) {
  Scene::BuildScope build(scene);
  SceneObject* o = scene.CreateObject("Element", container);
  o->transform().SetLocalPosition(vec3(static_cast<float>(i % 20), 0.f, static_cast<float>(i % 97)));
  o->AddComponent<Element>();
  o->AddComponent<Marker>();
  SceneObject* look = scene.CreateObject("Look", o);
  look->AddComponent<Marker>();
  tween::Scale(o->transform(), 1.1f, 0.4f).SetLoops(-1, tween::LoopType::Yoyo).SetLink(o);
  return o;
}

std::map<int, double> g_churnUs;

void BM_Churn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  tween::TweenSystem::Of(scene).SetCapacity(n + 16 * 64 + 300, 10);  // the dead wait for the next frame to be dropped
  SceneObject* container = scene.CreateObject("Level");
  std::deque<SceneObject*> live;
  for (int i = 0; i < n; ++i) live.push_back(SpawnElement(scene, container, i));
  for (int i = 0; i < 30; ++i) scene.Step(kStep);

  // Timed in batches of 64; the median batch is the figure, so a busy machine's spikes do not count.
  constexpr int kBatch = 64;
  int i = n;
  std::vector<double> batches;
  int inBatch = 0;
  Clock::time_point start = Clock::now();
  for (auto _ : state) {
    live.push_back(SpawnElement(scene, container, i++));
    scene.Destroy(live.front());
    live.pop_front();
    scene.RunPhase(FramePhase::Destroy);
    if (++inBatch < kBatch) continue;
    batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBatch);
    inBatch = 0;
    // A whole frame every 16 batches, untimed: tweens and timers drop what died, as in a game.
    // (The batch after it starts with cold caches; the median leaves that one out.)
    if (batches.size() % 16 == 0) scene.Step(kStep);
    start = Clock::now();
  }
  state.counters["live"] = static_cast<double>(scene.ObjectCount());
  std::sort(batches.begin(), batches.end());
  // Of the repetitions, the quietest one stands for the size.
  const double median = batches.empty() ? 0.0 : batches[batches.size() / 2];
  if (!g_churnUs.count(n) || median < g_churnUs[n]) g_churnUs[n] = median;
}
BENCHMARK(BM_Churn)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(64 * 400)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// --- Movers ---

struct Mover final : Component {
  float phase = 0.f;
  void Update() override {
    phase += Time::DeltaTime();
    const vec3 p = transform().LocalPosition();
    transform().SetLocalPosition(vec3(p.x, p.y, p.z + 2.f * Time::DeltaTime()));
  }
};

// Turns ten of the movers' looks off or on each frame (an element hiding a part, a flash).
struct Blinker final : Component {
  std::vector<SceneObject*> looks;
  std::size_t next = 0;
  void Update() override {
    for (int i = 0; i < 10 && !looks.empty(); ++i, next = (next + 1) % looks.size())
      looks[next]->SetActive(!looks[next]->ActiveSelf());
  }
};

constexpr std::array kPhases{FramePhase::Input,  FramePhase::Physics,     FramePhase::Update, FramePhase::Tweens,
                             FramePhase::Timers, FramePhase::AfterUpdate, FramePhase::Destroy, FramePhase::Render};
constexpr std::array kPhaseNames{"input", "physics", "update", "tweens", "timers", "after update", "destroy", "render"};

struct PhaseFigures {
  double frameMs = 0.0;
  double allocsPerFrame = 0.0;
  std::array<double, kPhases.size()> phaseUs{};
  std::array<double, kPhases.size()> phaseAllocs{};
};
PhaseFigures g_movers;

void BM_Movers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Time::Reset();
  Random::Global().Seed(1);
  Scene scene;
  scene.MakeCurrent();
  PhysicsWorld::Install(scene);
  tween::TweenSystem::Of(scene).SetCapacity(n + 10, 10);
  {
    Scene::BuildScope build(scene);
    SceneObject* container = scene.CreateObject("Level");
    auto* blinker = container->AddComponent<Blinker>();
    for (int i = 0; i < n; ++i) {
      SceneObject* o = scene.CreateObject("Mover", container);
      SceneObject* look = scene.CreateObject("Look", o);
      look->AddComponent<Marker>();
      blinker->looks.push_back(look);
      o->transform().SetLocalPosition(vec3(static_cast<float>(i % 25) * 1.5f, 0.f, static_cast<float>(i / 25) * 1.5f));
      auto* mover = o->AddComponent<Mover>();
      auto* collider = o->AddComponent<SphereCollider>();
      collider->radius = 0.4f;
      collider->isTrigger = i % 4 == 0;
      collider->isKinematic = true;
      tween::Scale(o->transform(), 1.1f, 0.5f + static_cast<float>(i % 5) * 0.1f)
          .SetLoops(-1, tween::LoopType::Yoyo)
          .SetLink(o);
      Timers::Of(scene).Every(mover, 0.5f, [] {});
    }
  }
  for (int i = 0; i < 120; ++i) scene.Step(kStep);

  PhaseFigures f;
  long long frames = 0;
  const std::uint64_t allocsBefore = alloc::Allocations();
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    for (std::size_t p = 0; p < kPhases.size(); ++p) {
      const std::uint64_t a = alloc::Allocations();
      const auto start = Clock::now();
      scene.RunPhase(kPhases[p]);
      f.phaseUs[p] += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      f.phaseAllocs[p] += static_cast<double>(alloc::Allocations() - a);
    }
    ++frames;
  }
  double totalUs = 0.0;
  for (std::size_t p = 0; p < kPhases.size(); ++p) {
    f.phaseUs[p] /= static_cast<double>(frames);
    f.phaseAllocs[p] /= static_cast<double>(frames);
    totalUs += f.phaseUs[p];
  }
  f.frameMs = totalUs / 1000.0;
  f.allocsPerFrame = static_cast<double>(alloc::Allocations() - allocsBefore) / static_cast<double>(frames);
  state.counters["allocs/frame"] = f.allocsPerFrame;
  g_movers = f;
}
BENCHMARK(BM_Movers)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetLogLevel(LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (!alloc::Counting()) std::printf("\n(allocations are not counted in this build)\n");
  if (!g_churnUs.empty()) {
    std::printf("\nspawn + destroy churn (one spawned, the oldest destroyed, destruction phase run)\n");
    for (const auto& [n, us] : g_churnUs) std::printf("  %5d live objects: %.3f us per spawn+destroy\n", n, us);
    if (g_churnUs.count(500) && g_churnUs.count(4000) && g_churnUs[500] > 0.0)
      std::printf("  cost at 4,000 live against 500: %.2f (aim: at most 1.30)\n", g_churnUs[4000] / g_churnUs[500]);
  }
  if (g_movers.frameMs > 0.0) {
    std::printf("\n1,000 movers with colliders, tweens and timers (steady frame)\n");
    std::printf("  frame: %.3f ms = %.4f of the 16.67 ms budget, %.2f heap allocations per frame (aim: 0)\n",
                g_movers.frameMs, g_movers.frameMs / kBudgetMs, g_movers.allocsPerFrame);
    for (std::size_t p = 0; p < kPhases.size(); ++p)
      std::printf("    %-12s %9.1f us  %8.2f allocations\n", kPhaseNames[p], g_movers.phaseUs[p], g_movers.phaseAllocs[p]);
  }
  return 0;
}
