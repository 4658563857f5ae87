#pragma once
// Where the running program's file is, so an installed game can find what was installed beside it.
#include <filesystem>

namespace engine {

// The absolute path of the running executable with links resolved; empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace engine
