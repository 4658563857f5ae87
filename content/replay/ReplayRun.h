#pragma once
// ReplayRun: what the executable does around a recorded or replayed run.
#include <filesystem>
#include <string>

#include "content/replay/ReplayFile.h"
#include "engine/scene/Scene.h"

namespace content::replay {

// Reads the replay given to --replay: "" when it can be played here, else the one line that says
// why not (a damaged file, another version).
std::string LoadReplay(const std::filesystem::path& file, Replay& replay);

// The readable number of the level the loop stands at (what a recording starts from).
int CurrentLevelNumber(const engine::Scene& scene);

// Puts the replay's own save at the recorded level (the loop reads it from there).
void StartSaveAtLevel(int level);

// A fresh directory for a replay's own save, so the player's is never touched; empty on failure.
std::filesystem::path MakeReplaySaveDirectory();

}  // namespace content::replay
