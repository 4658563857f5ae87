#pragma once
// Platform: what the loop needs from the outside world for one run mode.
//
// HeadlessPlatform opens nothing (no SDL video, no GL) and steps by a fixed delta.
// The windowed and offscreen platforms (SDL2 window + GL 3.3 core) live beside it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Options.h"

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // Returns an empty string on success, otherwise one line that says what failed.
  virtual std::string Open(const AppOptions& options) = 0;
  // Reads pending OS events; false once the user asked to quit.
  virtual bool PumpEvents() = 0;
  // Seconds of real time this frame stands for (fixed headless, measured in a window).
  virtual float FrameDelta() = 0;
  // Shows the rendered frame and waits for the frame pacing if any.
  virtual void Present() {}
  virtual bool SaveScreenshot(const std::filesystem::path& /*file*/) { return false; }
  virtual bool HasGraphics() const = 0;
  // A minimised window does not step the game.
  virtual bool Paused() const { return false; }
  virtual int Width() const { return 0; }
  virtual int Height() const { return 0; }
};

class HeadlessPlatform final : public Platform {
 public:
  std::string Open(const AppOptions& options) override {
    step_ = options.fixedStep;
    return {};
  }
  bool PumpEvents() override { return !quitRequested_; }
  float FrameDelta() override { return step_; }
  bool HasGraphics() const override { return false; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  float step_ = 1.f / 60.f;
  bool quitRequested_ = false;
};

}  // namespace engine

namespace engine {
// The platform for a run mode; null with `error` set when it cannot be had in this build.
std::unique_ptr<Platform> CreatePlatform(RunMode mode, std::string& error);
// True when a window can be shown here (an X11 or Wayland display is set).
bool DisplayAvailable();
}  // namespace engine
