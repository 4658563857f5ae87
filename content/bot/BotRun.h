#pragma once
// BotRun: the level loop played headless in this process, by the bot or by another input source,
// until a number of levels has finished or a frame limit is reached: what a balance report, a soak
// or a test runs.
//
// Each call is a fresh run: the clock, the input, the live tuning and the random source (seeded
// with `seed`) start over, and the main scene is built as the executable builds it. The caller
// opens the preferences store the run plays on (a fresh one plays from the first level) and owns
// any remote values. Not for a process that has a platform of its own (the run installs a headless
// one). Not reentrant; the scene that was current before is current again after.
#include <cstdint>
#include <functional>
#include <vector>

#include "content/bot/BotPlayer.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"

namespace content::bot {

struct BotRunOptions {
  std::uint64_t seed = 1;
  bool bot = true;          // false: the input comes only from what `prepare` adds
  int levels = 3;           // stop once the bot has seen this many finish screens (0: no limit)
  long long maxFrames = 60LL * 60 * 15;  // never more than this
  // Asked after each finished level: true ends the run there.
  std::function<bool(const std::vector<LevelResult>& sofar)> enough;
  // After the scene is built, before its first frame: more input sources (a recorder, a replay).
  std::function<void(engine::Scene&, engine::App&)> prepare;
  // After the last frame, while the scene still stands.
  std::function<void(engine::Scene&)> finished;
};

struct BotRunResult {
  bool built = false;  // false: the main scene could not be built (the log says why)
  std::vector<LevelResult> levels;
  long long frames = 0;
};

BotRunResult PlayHeadless(const BotRunOptions& options);

}  // namespace content::bot
