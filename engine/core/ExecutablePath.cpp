#include "engine/core/ExecutablePath.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  // Linux names the running program here; elsewhere the link is missing and the answer is empty.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self;
}

}  // namespace engine
