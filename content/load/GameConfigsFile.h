#pragma once
// The shipped tuning (content/data/config/game_configs.json) turned into a GameConfigs asset.
//
// Every field of the file is checked against the field table: wrong kinds, numbers out of their
// type's range or out of the field's range (FieldRange), unknown and missing fields are reported with the file and the JSON pointer, and the field keeps
// its authored default. A file that cannot be read or is not JSON gives the defaults, reported once.
// Nothing here throws or stops the game.
#include <filesystem>
#include <memory>

#include "content/load/ConfigProblems.h"
#include "game/core/config/GameConfigs.h"

namespace content {

std::filesystem::path GameConfigsPath();  // <content>/config/game_configs.json

// Reads the file into a fresh asset; `problems` collects what was wrong (not logged).
std::shared_ptr<game::GameConfigs> ReadGameConfigs(const std::filesystem::path& file, ConfigProblems& problems);
// Reads the file and logs every problem.
std::shared_ptr<game::GameConfigs> LoadGameConfigs(const std::filesystem::path& file = GameConfigsPath());
// For scenes built without the core objects (the demos): installs a copy of the shipped tuning when
// none is live and returns it; returns null when one already is (it is kept).
std::shared_ptr<game::GameConfigs> InstallShippedTuningIfNone();

}  // namespace content
