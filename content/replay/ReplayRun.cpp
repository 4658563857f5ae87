/*
 * Connects a replay to the running game: checks that its version matches this build, and converts
 * between the readable level number and the saved index.
 */
#include "content/replay/ReplayRun.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/level/LevelManager.h"
#include "game/core/config/PlayerPrefKeys.h"

namespace content::replay {

std::string LoadReplay(const std::filesystem::path& file, Replay& replay) {
  std::string error;
  if (!ReadReplay(file, replay, error)) return engine::Str("replay ", file.string(), ": ", error);
  // Compared only after a successful read, so a damaged file reports its damage and not a version
  // mismatch.
  if (replay.version != DR_VERSION)
    return engine::Str("replay ", file.string(), " was recorded by version ", replay.version, " and this is version ",
                       DR_VERSION, ": a replay plays back only on the version that recorded it");
  return "";
}

int CurrentLevelNumber(const engine::Scene& scene) {
  const auto* levels = scene.FindFirstOfType<game::LevelManager>(true);
  // Without a LevelManager in the scene, the answer is level 1.
  return levels ? levels->ReadableLinearLevelIndex() : 1;
}

// The save counts levels from 0, so level 7 is stored as 6.
void StartSaveAtLevel(int level) { engine::Prefs::Main().SetInt(game::PlayerPrefKeys::LinearLevelIndex, level - 1); }

std::filesystem::path MakeReplaySaveDirectory() {
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) / engine::Str("deflect-runner-replay-", static_cast<long long>(getpid()));
  if (ec) return {};
  // A directory left by an earlier process with the same id must go first: create_directories
  // returns false for one that exists.
  std::filesystem::remove_all(dir, ec);
  if (!std::filesystem::create_directories(dir, ec) || ec) return {};
  return dir;
}

}  // namespace content::replay
