// Cost of RoadManager::GetRoadPoint on a 10-piece level (straight and curved spline pieces and an
// ending area): it runs every frame for every moving thing, so it is printed per call and as the
// share of the 16.67 ms frame budget taken by 500 calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "content/scene/LevelBuilder.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace {

content::LevelDesc TenPieceLevel() {
  content::LevelDesc level;
  level.id = 1;
  for (int i = 0; i < 9; ++i) {
    content::RoadPieceDesc piece;
    if (i % 2 == 0) {
      piece.type = engine::SplineType::Linear;
      piece.points = {{{0, 0, 0}, 6.f}, {{0, 0, 30}, 6.f}};
    } else {
      const float side = (i % 4 == 1) ? 1.f : -1.f;
      piece.points = {{{0, 0, 0}, 6.f}, {{side * 2, 0, 14}, 6.f}, {{side * 8, 0, 28}, 6.f}, {{side * 17, 0, 40}, 6.f}};
    }
    level.roads.push_back(piece);
  }
  content::RoadPieceDesc ending;
  ending.kind = content::RoadPieceDesc::Kind::Ending;
  ending.finish = {0, 0, 20};
  level.roads.push_back(ending);
  return level;
}

struct RoadFixture {
  engine::Scene scene;
  game::RunnerLevel* level = nullptr;
  RoadFixture() {
    scene.MakeCurrent();
    level = engine::Spawn(content::MakeLevelTemplate(TenPieceLevel()));
    level->Initialize();
    level->RefreshLevel();
  }
};

RoadFixture& Fixture() {
  static RoadFixture fixture;
  return fixture;
}

void BM_GetRoadPoint(benchmark::State& state) {
  game::RoadManager& roads = *Fixture().level->roadManager;
  const float total = roads.TotalRoadLength();
  engine::Random random(7);
  float sink = 0.f;
  for (auto _ : state) {
    const float d = random.Value() * total;
    sink += roads.GetRoadPoint(d, random.Range(-1.f, 1.f)).Position().x;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["pieces"] = static_cast<double>(roads.Roads.size());
}
BENCHMARK(BM_GetRoadPoint);

// The same at the far end of the road, where every earlier piece is walked past.
void BM_GetRoadPointAtTheEnd(benchmark::State& state) {
  game::RoadManager& roads = *Fixture().level->roadManager;
  const float d = roads.TotalRoadLength() - 1.f;
  float sink = 0.f;
  for (auto _ : state) sink += roads.GetRoadPoint(d, 0.5f).Position().x;
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_GetRoadPointAtTheEnd);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // A plain figure next to Google Benchmark's table: 500 calls against the frame budget.
  game::RoadManager& roads = *Fixture().level->roadManager;
  const int calls = 200000;
  const auto start = std::chrono::steady_clock::now();
  float sink = 0.f;
  for (int i = 0; i < calls; ++i) sink += roads.GetRoadPoint(roads.TotalRoadLength() * (i % 1000) / 1000.f, 0.f).Position().z;
  const double perCall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
  std::printf("GetRoadPoint on %zu pieces (%.0f m): %.0f ns per call; 500 calls per frame = %.4f of the 16.67 ms budget%s\n",
              roads.Roads.size(), roads.TotalRoadLength(), perCall * 1e9, perCall * 500 / (1.0 / 60.0),
              sink == 12345.f ? " " : "");
  benchmark::Shutdown();
  return 0;
}
