/*
 * Creates the platform for a run mode and checks the environment for a display; a variable that is
 * set but empty counts as no display.
 */
#include <cstdlib>

#include "engine/app/Platform.h"
#include "engine/app/SdlPlatform.h"

namespace engine {

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Platform> CreatePlatform(RunMode mode, std::string_view windowTitle, std::string& error) {
  error.clear();
  if (mode == RunMode::Headless) return std::make_unique<HeadlessPlatform>();
  // Construction opens nothing; SDL failures come from Open.
  return std::make_unique<SdlPlatform>(mode, std::string(windowTitle));
}

}  // namespace engine
