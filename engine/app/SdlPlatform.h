#pragma once
// SdlPlatform: the windowed and offscreen run modes. An SDL2 window with a GL 3.3 core context
// (resizable, high-DPI aware, vsync in a window), the GL renderer installed as Renderer::Current,
// SDL events offered to the overlay layers first and then to engine::Input.
//
// Window: the frame delta is measured (at most 0.1 s, so a stall never becomes a huge step) and the
// loop is paced to Time::TargetFrameRate; a minimised window pauses the game and waits for events.
// Offscreen: SDL's offscreen driver (EGL, no X server), a hidden window, the fixed step of the
// options, so that offscreen runs and screenshots are repeatable.
// Screenshots are the composed frame (3D, UI, overlays) read back before it is shown.
// Screen coordinates are drawable pixels everywhere in the game (input, UI, camera); on a high-DPI
// screen the window's coordinates are scaled to them before input sees an event.
// System calls: the browser through SDL_OpenURL, the cursor through SDL_ShowCursor, a screen kept
// awake by turning the screen saver off; the safe area is the whole drawable on the desktop.
// Minimising (or the OS sending the app to the background) raises OnApplicationPause, window focus
// OnApplicationFocus, each once per change.
#include <chrono>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/render/ImageRGBA.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GlRenderer;

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(RunMode mode, std::string windowTitle = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  std::string Open(const AppOptions& options) override;
  bool PumpEvents() override;
  float FrameDelta() override;
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  bool HasGraphics() const override { return renderer_ != nullptr; }
  bool Paused() const override { return paused_; }
  int Width() const override;
  int Height() const override;
  void SetCursorVisible(bool visible) override;
  void SetKeepScreenAwake(bool awake) override;

  // The composed frame as it would be shown (finishes the frame if it is not yet).
  ImageRGBA CaptureFrame();
  GlRenderer* Renderer() const { return renderer_.get(); }

  // `event` with window coordinates (mouse positions, window sizes) scaled into drawable pixels, so
  // that input, UI and camera maths share one unit on high-DPI screens. Finger events are
  // normalised and stay as they are.
  static void ToDrawablePixels(SDL_Event& event, float scaleX, float scaleY);

  // Longest frame step a window hands the game.
  static constexpr float kMaxFrameDelta = 0.1f;

 protected:
  bool LaunchBrowser(const std::string& url) override;

 private:
  void SetAppPaused(bool paused);
  void SetFocused(bool focused);
  void ComposeFrame();
  void UpdateSizes();
  void Close();

  RunMode mode_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  float fixedStep_ = 1.f / 60.f;
  bool paused_ = false, quit_ = false, composed_ = false, firstFrame_ = true, sdlStarted_ = false;
  bool appPaused_ = false, focused_ = true;
  float pixelScaleX_ = 1.f, pixelScaleY_ = 1.f;  // drawable pixels per window coordinate
  std::chrono::steady_clock::time_point lastFrame_{}, lastPresent_{};
};

}  // namespace engine
