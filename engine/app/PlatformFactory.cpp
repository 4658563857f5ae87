#include <cstdlib>

#include "engine/app/Platform.h"

namespace engine {

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Platform> CreatePlatform(RunMode mode, std::string& error) {
  if (mode == RunMode::Headless) return std::make_unique<HeadlessPlatform>();
  error = "this build has no window platform yet; use --headless";
  return nullptr;
}

}  // namespace engine
