#pragma once
// Where the authored data lives: $DR_CONTENT_DIR when set, else the source tree's content/data/ folder.
#include <filesystem>
#include <optional>
#include <string>

namespace content {

std::filesystem::path ContentDirectory();

// Why the data folder cannot be used (DR_CONTENT_DIR names something that is not a folder), or none.
// Checked once at start-up, so a mistyped folder is one clear error instead of a game without data.
std::optional<std::string> ContentDirectoryProblem();

}  // namespace content
