#pragma once
// Where the authored data lives: $DR_CONTENT_DIR when set, else the source tree's content/data/ folder.
#include <filesystem>

namespace content {

std::filesystem::path ContentDirectory();

}  // namespace content
