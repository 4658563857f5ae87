#include "content/load/ContentPaths.h"

#include <cstdlib>

namespace content {

std::filesystem::path ContentDirectory() {
  if (const char* dir = std::getenv("DR_CONTENT_DIR"); dir && *dir) return dir;
  return std::filesystem::path(DR_SOURCE_DIR) / "content" / "data";
}

}  // namespace content
