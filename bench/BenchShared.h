#pragma once
// What the benchmarks share: the projectiles in flight (counted outside the timed and counted
// parts) and the offscreen window the draw calls are counted in.
#include <cstdio>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/SdlPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Projectile.h"

namespace bench {

// Projectiles in flight: those out of their pools.
inline int ProjectilesInFlight(engine::Scene& scene) {
  int count = 0;
  for (game::Projectile* p : scene.FindAllOfType<game::Projectile>())
    if (p->sceneObject().ActiveInHierarchy()) ++count;
  return count;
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
