// bench_debug_draw: what the debug figures cost the game. With the debug console closed every figure
// call must return at once: the heap allocations and the figures kept over 10,000 rounds of every
// figure (points, arrows, circles, numbers, gizmo circles, numbers and cubes) are printed, and should
// read 0. With the console open the same round runs once per frame against the renderer's collect,
// and the allocations per steady frame and the microseconds per round are printed. Figures only.
#include <chrono>
#include <cstdio>

#include "engine/core/AllocStats.h"
#include "engine/core/Time.h"
#include "engine/debug/Console.h"
#include "engine/render/DebugDraw.h"
#include "game/utilities/DebugDrawUtilities.h"
#include "game/utilities/GizmoUtilities.h"

namespace {

using engine::vec3;
using engine::vec4;

void OneRound(int i) {
  const vec4 red(1.f, 0.f, 0.f, 1.f);
  const vec3 at(static_cast<float>(i % 7), 0.f, static_cast<float>(i % 11));
  game::DebugDrawUtilities::DrawPoint(at, red, 0.f, 0.5f);
  game::DebugDrawUtilities::DrawArrow(1.f, 0.3f, at, vec3(0.f, 0.f, 1.f), vec3(0.f, 1.f, 0.f), red, 0.f);
  game::DebugDrawUtilities::DrawCircle(at, vec3(0.f, 1.f, 0.f), 0.5f, red, 0.f, 24);
  game::DebugDrawUtilities::DrawGizmoNumber(-1234 - i % 100, at, 0.1f, 0.2f, red, 0.f);
  game::GizmoUtilities::DrawCircle(at, vec3(0.f, 1.f, 0.f), 0.3f, 24);
  game::GizmoUtilities::DrawGizmoNumber(i % 5, at, 0.1f, 0.2f);
  game::GizmoUtilities::DrawTransparentCube(at, vec3(1.f), red, 0.3f);
}

}  // namespace

int main() {
  if (!engine::alloc::Counting()) std::printf("allocations are not counted in this program\n");
  engine::debug::Console& console = engine::debug::Console::Get();
  console.Hide();
  constexpr int kRounds = 10000;

  const auto closedAllocs = engine::alloc::Allocations();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) OneRound(i);
  const auto t1 = std::chrono::steady_clock::now();
  std::printf("console closed: %d rounds, %llu allocations, %zu figures kept, %.3f us per round\n", kRounds,
              static_cast<unsigned long long>(engine::alloc::Allocations() - closedAllocs), engine::DebugDraw::Count(),
              std::chrono::duration<double, std::micro>(t1 - t0).count() / kRounds);

  console.Show();
  constexpr int kWarmFrames = 10, kFrames = 1000;
  for (int i = 0; i < kWarmFrames; ++i) {
    OneRound(i);
    engine::DebugDraw::Collect();
    engine::DebugDraw::CollectSolids();
  }
  const auto openAllocs = engine::alloc::Allocations();
  const auto t2 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    engine::Time::BeginFrame(1.f / 60.f);
    OneRound(i);
    engine::DebugDraw::Collect();
    engine::DebugDraw::CollectSolids();
  }
  const auto t3 = std::chrono::steady_clock::now();
  std::printf("console open: %.2f allocations per steady frame, %zu figures per frame, %.3f us per round\n",
              static_cast<double>(engine::alloc::Allocations() - openAllocs) / kFrames, engine::DebugDraw::Count(),
              std::chrono::duration<double, std::micro>(t3 - t2).count() / kFrames);
  console.Hide();
  return 0;
}
