// bench_frame: the cost of one headless frame (Scene::Step) with N live tweens and N components
// that update every frame, for N = 1,000 and 2,000. Prints the frame's cost against the 16.67 ms
// budget of 60 fps, the cost at 2x load against 1x, and the heap allocations per steady frame
// (counted by the global operator new below; the aim is none). Figures only: nothing passes or fails.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/timer/Timers.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;

constexpr float kStep = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;

// A component with the kind of per-frame work a game element does: read the clock, move a little.
struct Drifter final : Component {
  float phase = 0.f;
  void Update() override {
    phase += Time::DeltaTime();
    transform().SetLocalPosition(transform().LocalPosition() + vec3(0.f, 0.f, Time::DeltaTime()));
  }
};

// N objects, each with one updating component and one endless tween; a quarter each of moves,
// turns, scales (ping-pong) and value tweens, so every kind of write is in the mix. A few
// sequences and looped timers ride along, as in a level.
void Build(Scene& scene, int n, std::vector<float>& values) {
  // Room for the endless tweens and the sequences' children, so the figures show no growth.
  tween::TweenSystem::Of(scene).SetCapacity(n + n / 50 + 10, n / 100 + 10);
  Timers& timers = Timers::Of(scene);
  values.assign(static_cast<std::size_t>(n), 0.f);
  Scene::BuildScope build(scene);
  for (int i = 0; i < n; ++i) {
    SceneObject* o = scene.CreateObject("Element");
    o->transform().SetPosition(vec3(static_cast<float>(i % 10), 0.f, static_cast<float>(i / 10)));
    auto* drifter = o->AddComponent<Drifter>();
    Transform& t = o->transform();
    const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    switch (i % 4) {
      case 0: tween::MoveY(t, 1.f, d).SetLoops(-1, tween::LoopType::Yoyo).SetEase(Ease::InOutSine).SetLink(o); break;
      case 1: tween::RotateBy(t, vec3(0, 1, 0), 360.f, d).SetLoops(-1, tween::LoopType::Incremental).SetLink(o); break;
      case 2: tween::Scale(t, 1.2f, d).SetLoops(-1, tween::LoopType::Yoyo).SetEase(Ease::OutBack).SetLink(o); break;
      default: {
        float* v = &values[static_cast<std::size_t>(i)];
        tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, d).SetLoops(-1, tween::LoopType::Yoyo).SetLink(o);
      }
    }
    if (i % 100 == 0) {
      tween::NewSequence()
          .Append(tween::ShakePosition(t, 0.4f, vec3(0.1f)))
          .Append(tween::PunchScale(t, vec3(0.2f), 0.3f))
          .AppendInterval(0.3f)
          .SetLoops(-1)
          .SetLink(o);
      timers.Every(drifter, 0.5f, [] {});
    }
  }
}

std::map<int, double> g_frameMs;
std::map<int, double> g_allocsPerFrame;

void BM_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Time::Reset();
  Random::Global().Seed(1);
  std::vector<float> values;
  Scene scene;
  scene.MakeCurrent();
  Build(scene, n, values);
  for (int i = 0; i < 120; ++i) scene.Step(kStep);  // warm-up: every tween started, lists at size

  long long frames = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    scene.Step(kStep);
    ++frames;
  }
  const double allocs = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
  state.counters["allocs/frame"] = allocs;
  state.counters["tweens"] = tween::TweenSystem::Of(scene).TweenCount();
  g_allocsPerFrame[n] = allocs;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time per frame for the summary.
class Collector final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        g_frameMs[ParseLoad(r.benchmark_name())] = r.GetAdjustedRealTime();  // in ms, the run's unit
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  static int ParseLoad(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? 0 : std::atoi(name.c_str() + slash + 1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  Collector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nframe cost (Scene::Step, headless, fixed 1/60 s step)\n");
  for (const auto& [n, ms] : g_frameMs)
    std::printf("  %5d tweens + %5d updating components: %.3f ms per frame = %.4f of the 16.67 ms budget, "
                "%.2f heap allocations per steady frame\n",
                n, n, ms, ms / kBudgetMs, g_allocsPerFrame.count(n) ? g_allocsPerFrame[n] : -1.0);
  if (g_frameMs.count(1000) && g_frameMs.count(2000) && g_frameMs[1000] > 0.0)
    std::printf("  cost at 2x load against 1x load: %.2f\n", g_frameMs[2000] / g_frameMs[1000]);
  return 0;
}
