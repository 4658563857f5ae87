#pragma once
// What the benchmarks share: the figures bench/run gathers, the projectiles in flight (counted
// outside the timed and counted parts) and the offscreen window the draw calls are counted in.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/AllocSites.h"
#include "engine/core/AllocStats.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Projectile.h"

namespace bench {

// With DR_BENCH_FIGURES in the environment each figure is also printed as one line
// `figure NAME VALUE`, which bench/run gathers over its runs into one table.
inline void Figure(const char* name, double value) {
  static const bool asked = std::getenv("DR_BENCH_FIGURES") != nullptr;
  if (asked) std::printf("figure %s %.9g\n", name, value);
}

// Projectiles in flight: those out of their pools.
inline int ProjectilesInFlight(engine::Scene& scene) {
  int count = 0;
  for (game::Projectile* p : scene.FindAllOfType<game::Projectile>())
    if (p->sceneObject().ActiveInHierarchy()) ++count;
  return count;
}

// DR_ALLOC_SITES=N or N,DEPTH in the environment: the benchmark names the N call stacks that
// allocated most in its counted frames, DEPTH calls deep (10 unless given; N is 0 when unset).
inline int AllocSitesAsked(int* depth = nullptr) {
  const char* text = std::getenv("DR_ALLOC_SITES");
  if (depth) {
    const char* comma = text ? std::strchr(text, ',') : nullptr;
    *depth = comma ? std::atoi(comma + 1) : 10;
  }
  return text ? std::atoi(text) : 0;
}

// The allocations of one counted stretch (a measured step), recorded by call stack when asked.
class CountedAllocations {
 public:
  explicit CountedAllocations(bool traced = true)
      : traced_(traced && AllocSitesAsked() > 0), before_(static_cast<long long>(engine::alloc::Allocations())) {
    if (traced_) engine::alloc::TraceAllocSites(true);
  }
  ~CountedAllocations() { engine::alloc::TraceAllocSites(false); }
  CountedAllocations(const CountedAllocations&) = delete;
  CountedAllocations& operator=(const CountedAllocations&) = delete;
  long long Count() const { return static_cast<long long>(engine::alloc::Allocations()) - before_; }
  // Whether the stretch counted after all (a frame that ended the level does not): its stacks are kept or dropped.
  void Settle(bool counts) const {
    if (!traced_) return;
    if (counts)
      engine::alloc::MarkAllocSites();
    else
      engine::alloc::DropAllocSitesSinceMark();
  }

 private:
  bool traced_;
  long long before_;
};

// Prints (to stderr) and clears the recorded stacks, under a heading, when DR_ALLOC_SITES asked.
inline void PrintAllocSitesIfAsked(const char* heading) {
  int depth = 0;
  const int top = AllocSitesAsked(&depth);
  if (top <= 0) return;
  std::fprintf(stderr, "%s: ", heading);
  engine::alloc::PrintAllocSites(stderr, top, depth);
  engine::alloc::ClearAllocSites();
}

// Opens the offscreen window the draw calls are counted in; false (after printing why) when none opens.
inline bool OpenOffscreenForDrawCalls(engine::SdlPlatform& platform) {
  engine::AppOptions options;
  options.mode = engine::RunMode::Offscreen;
  const std::string error = platform.Open(options);
  if (error.empty()) return true;
  std::printf("  draw calls         not measured: %s\n", error.c_str());
  return false;
}

}  // namespace bench
