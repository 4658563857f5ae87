/*
 * Picks the data folder and explains why it cannot be used.
 */
#include "content/load/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace content {

std::filesystem::path ContentDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("DR_CONTENT_DIR"); dir && *dir) return dir;
  return std::filesystem::path(DR_SOURCE_DIR) / "content" / "data";
}

std::optional<std::string> ContentDirectoryProblem() {
  const std::filesystem::path dir = ContentDirectory();
  // The error code overloads do not throw, so a failed lookup is reported like a missing folder.
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return std::nullopt;
  const char* from = std::getenv("DR_CONTENT_DIR");
  const std::string named = from && *from ? "DR_CONTENT_DIR names " : "the data folder ";
  return named + dir.string() + (std::filesystem::exists(dir, ec) ? ", which is not a folder" : ", which does not exist");
}

}  // namespace content
