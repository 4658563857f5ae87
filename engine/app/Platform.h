#pragma once
// Platform: what the loop needs from the outside world for one run mode, and the calls game code
// makes into the operating system.
//
// HeadlessPlatform opens nothing (no SDL video, no GL) and steps by a fixed delta; it is also the
// null backend of the system calls: each is logged at info and does nothing (a cursor or screen
// setting is remembered, so reading it back answers what was asked). The windowed and offscreen
// platforms (SDL2 window + GL 3.3 core) live beside it (SdlPlatform).
//
// System calls (any backend, through Platform::Current()):
// - OpenUrl: only http and https addresses (a host after the scheme, no spaces or control
//   characters, at most kMaxUrlLength bytes) reach the browser; anything else is refused with a
//   warning naming it. Returns whether the address was handed to the browser.
// - SafeArea: the part of the screen free of notches and system bars, in drawable pixels, origin at
//   the top left (the whole screen on the desktop).
// - SetCursorVisible, SetKeepScreenAwake (the screen never dims or locks while set).
// - OnApplicationPause(true) when the app goes to the background or its window is minimised,
//   (false) when it comes back; OnApplicationFocus(bool) when it gains or loses input focus.
// Console error notifications are engine::ErrorLogged() (engine/core/Log.h).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Options.h"
#include "engine/core/Event.h"

namespace engine {

struct SafeArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SafeArea&) const = default;
};

class Platform {
 public:
  static constexpr std::size_t kMaxUrlLength = 2048;

  virtual ~Platform();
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

  // --- system calls ---
  bool OpenUrl(std::string_view url);
  // Why `url` may not be opened, or empty when it may.
  static std::string UrlRefusal(std::string_view url);
  virtual SafeArea GetSafeArea() const { return {0, 0, Width(), Height()}; }
  virtual void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursorVisible_; }
  virtual void SetKeepScreenAwake(bool awake);
  bool KeepScreenAwake() const { return keepAwake_; }
  Event<bool> OnApplicationPause;
  Event<bool> OnApplicationFocus;

  // The platform game code talks to: the installed one, else a headless one that logs.
  static Platform& Current();
  // Installs `platform` (null: none); a platform uninstalls itself when destroyed.
  static void Install(Platform* platform);

 protected:
  // Hands a checked address to the system's browser; false when that failed.
  virtual bool LaunchBrowser(const std::string& url);
  bool cursorVisible_ = true;
  bool keepAwake_ = false;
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
// `windowTitle` is the window's caption (windowed runs).
std::unique_ptr<Platform> CreatePlatform(RunMode mode, std::string_view windowTitle, std::string& error);
// True when a window can be shown here (an X11 or Wayland display is set).
bool DisplayAvailable();
}  // namespace engine
