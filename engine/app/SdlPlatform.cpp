/*
 * Runs a game in an SDL window, or offscreen, with a GL 3.3 core renderer. Open builds SDL,
 * window, context and renderer in that order, and Close releases them in reverse. In each frame
 * PumpEvents offers events to the overlays and then to Input, FrameDelta gives the step, and
 * Present finishes the frame, swaps and begins the next one. Open begins the first frame, so
 * rendering between two Present calls has a frame to go into. The composed_ flag lets a screenshot
 * finish the frame early without Present finishing it again.
 */
#include "engine/app/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"

namespace engine {

SdlPlatform::SdlPlatform(RunMode mode, std::string windowTitle) : mode_(mode), title_(std::move(windowTitle)) {}
SdlPlatform::~SdlPlatform() { Close(); }

// Returns "" or one line of error. Each failure after SDL has started goes through Close, so a
// failed Open leaves nothing half built.
std::string SdlPlatform::Open(const AppOptions& options) {
  fixedStep_ = options.fixedStep;
  // The driver variable has to be set before SDL_InitSubSystem, which reads it when choosing the
  // video driver.
  const bool offscreen = mode_ == RunMode::Offscreen;
  // The offscreen driver renders through EGL with no display server at all.
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string hint = " (run with --headless to play without graphics)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Str("could not start SDL video: ", SDL_GetError(), hint);
  // Set only after success: SDL counts subsystem starts, and Close must undo exactly the one made
  // here.
  sdlStarted_ = true;

  // GL attributes take effect only if set before the window and context are created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    // Copied before Close, whose own SDL calls could replace the error text.
    const std::string why = SDL_GetError();
    Close();
    return Str("could not open a window: ", why, hint);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    Close();
    return Str("could not create a GL 3.3 context: ", why, hint);
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Vsync where there is a screen; a failure only means the pacing below does the work.
  SDL_GL_SetSwapInterval(offscreen ? 0 : 1);

  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  std::string error;
  // The constructor reports failure through `error`, so the object exists even then and Close has
  // to free it while the context is still alive.
  renderer_ = std::make_unique<GlRenderer>(drawableW, drawableH, error);
  if (!error.empty()) {
    Close();
    return error + hint;
  }
  engine::Renderer::Install(renderer_.get());
  UpdateSizes();
  float dpi = 0.f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // Falls back to 96 when the display is unknown or reports no usable value, so Input does not
  // receive a zero.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.f) dpi = 96.f;
  Input::SetScreenDpi(dpi);
  for (OverlayLayer* layer : OverlayLayers()) layer->OnWindowCreated(window_, context_);
  // Settings asked for before the window existed take effect now.
  SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  if (keepAwake_) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  // Present begins each following frame; the first one has to be begun here.
  renderer_->BeginFrame();
  LogDebug(Str("renderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
               reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  return {};
}

// Called by the destructor and by a failed Open. Each step tests its own handle and clears it, so
// a partly opened platform or a second call is handled.
void SdlPlatform::Close() {
  // GL objects are freed in the context that made them, even when another one is current now.
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
  const bool otherContext = context_ && previousContext != context_;
  if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (renderer_) {
    // Overlays are told while the context is current and the window still exists. They are skipped
    // without a renderer because Open had not yet announced the window to them.
    for (OverlayLayer* layer : OverlayLayers()) layer->OnWindowDestroyed();
    // Another platform's renderer, installed later, stays installed.
    if (&engine::Renderer::Current() == renderer_.get()) engine::Renderer::Install(nullptr);
    renderer_.reset();
  }
  if (context_) {
    // Gives the thread back to the context that was current before, or to none if that was ours,
    // so the deleted context is not left current.
    SDL_GL_MakeCurrent(otherContext ? previousWindow : nullptr, otherContext ? previousContext : nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

// A 540x960 window with a 1080x1920 drawable gives a scale of 2 on both axes. A zero size falls
// back to 1, which avoids dividing by zero.
void SdlPlatform::UpdateSizes() {
  if (!window_) return;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (renderer_) renderer_->SetDrawableSize(dw, dh);
  pixelScaleX_ = w > 0 && dw > 0 ? float(dw) / float(w) : 1.f;
  pixelScaleY_ = h > 0 && dh > 0 ? float(dh) / float(h) : 1.f;
  // Pointer events are scaled to drawable pixels before input sees them (ToDrawablePixels).
  Input::SetScreenSize(dw > 0 ? dw : w, dh > 0 ? dh : h);
}

// Changes the event in place, rounding to the nearest pixel: x = 271 at scale 1.5 is 406.5 and
// becomes 407. Relative motion is scaled too, so drags keep pace with positions.
void SdlPlatform::ToDrawablePixels(SDL_Event& event, float scaleX, float scaleY) {
  const auto scale = [](Sint32 v, float s) { return static_cast<Sint32>(std::lround(static_cast<float>(v) * s)); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.button.x = scale(event.button.x, scaleX);
      event.button.y = scale(event.button.y, scaleY);
      break;
    case SDL_MOUSEMOTION:
      event.motion.x = scale(event.motion.x, scaleX);
      event.motion.y = scale(event.motion.y, scaleY);
      event.motion.xrel = scale(event.motion.xrel, scaleX);
      event.motion.yrel = scale(event.motion.yrel, scaleY);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
        event.window.data1 = scale(event.window.data1, scaleX);
        event.window.data2 = scale(event.window.data2, scaleY);
      }
      break;
    // Touch events need no scaling here, as SDL gives their positions as fractions of the window.
    default: break;
  }
}

// Returns false once a quit was seen, after draining the queue. The wait takes a null event, which
// leaves the event queued for the poll loop; its 100 ms limit lets the caller's loop keep turning
// while minimised.
bool SdlPlatform::PumpEvents() {
  // A minimised window sleeps until something happens instead of spinning.
  if (paused_) SDL_WaitEventTimeout(nullptr, 100);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_APP_WILLENTERBACKGROUND) SetAppPaused(true);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) SetAppPaused(false);
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // An offscreen window is created hidden, so without this test its own hidden state could
          // pause the run.
          if (mode_ == RunMode::Window) {
            paused_ = true;
            SetAppPaused(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          if (paused_) firstFrame_ = true;  // the time spent minimised is not game time
          // firstFrame_ must be decided before this is cleared: an expose event in normal play
          // must not restart the frame clock.
          paused_ = false;
          SetAppPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        // Runs before ToDrawablePixels below, so this event is already scaled with the new
        // factors.
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSizes(); break;
        default: break;
      }
    }
    bool consumed = false;
    // The first overlay to take an event ends the search and keeps it from Input. Overlays see
    // window coordinates, because scaling comes afterwards.
    for (OverlayLayer* layer : OverlayLayers())
      if (layer->OnEvent(event)) {
        consumed = true;
        break;
      }
    if (!consumed) {
      ToDrawablePixels(event, pixelScaleX_, pixelScaleY_);
      Input::HandleSdlEvent(event);
    }
  }
  return !quit_;
}

float SdlPlatform::FrameDelta() {
  if (mode_ == RunMode::Offscreen) return fixedStep_;
  const auto now = std::chrono::steady_clock::now();
  // With no previous frame to measure from, one frame at the target rate is assumed, 1/60 s at 60.
  // The max guards against dividing by a rate of zero.
  float delta = 1.f / static_cast<float>(std::max(1, Time::TargetFrameRate()));
  if (!firstFrame_) delta = std::chrono::duration<float>(now - lastFrame_).count();
  firstFrame_ = false;
  lastFrame_ = now;
  // A long stall, such as a breakpoint or a dragged window, is cut to kMaxFrameDelta rather than
  // passed to the game as one huge step.
  return std::clamp(delta, 0.f, kMaxFrameDelta);
}

// Does its work once per frame; later calls return until Present clears composed_. Overlays run
// after FinishFrame and before the swap or read-back.
void SdlPlatform::ComposeFrame() {
  if (composed_ || !renderer_) return;
  renderer_->FinishFrame();
  for (OverlayLayer* layer : OverlayLayers()) layer->OnFrame();
  composed_ = true;
}

void SdlPlatform::Present() {
  if (!renderer_) return;
  ComposeFrame();
  SDL_GL_SwapWindow(window_);
  // Offscreen runs skip the wait and go as fast as they can.
  if (mode_ == RunMode::Window && Time::TargetFrameRate() > 0) {
    // Vsync may be off or faster than the target: wait out the rest of the frame.
    const auto budget = std::chrono::duration<double>(1.0 / Time::TargetFrameRate());
    // Measured from the end of the previous Present: at 60 the budget is about 16.7 ms, so after
    // 10 ms of work the thread sleeps about 6.7 ms.
    const auto elapsed = std::chrono::steady_clock::now() - lastPresent_;
    if (elapsed < budget) std::this_thread::sleep_for(budget - elapsed);
    // Taken after the sleep, so a late frame is not made up for by shortening the next ones.
    lastPresent_ = std::chrono::steady_clock::now();
  }
  composed_ = false;
  renderer_->BeginFrame();
}

// Call it after rendering and before Present, which begins a new frame. Without a renderer the
// image is empty, and SaveScreenshot then returns false.
ImageRGBA SdlPlatform::CaptureFrame() {
  if (!renderer_) return {};
  ComposeFrame();
  return renderer_->ReadPixels();
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
  const ImageRGBA frame = CaptureFrame();
  return !frame.Empty() && WritePng(frame, file);
}

void SdlPlatform::SetAppPaused(bool paused) {
  // Minimising can bring both a minimised and a hidden event; listeners hear only real changes.
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  OnApplicationPause.Invoke(paused);
}

void SdlPlatform::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  OnApplicationFocus.Invoke(focused);
}

bool SdlPlatform::LaunchBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning(Str("could not open ", url, " in the browser: ", SDL_GetError()));
    return false;
  }
  return true;
}

void SdlPlatform::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  // Before Open there is no window, so the wish is only stored and Open applies it.
  if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::SetKeepScreenAwake(bool awake) {
  keepAwake_ = awake;
  // Tests SDL rather than the window, because the screen saver setting belongs to the video
  // subsystem.
  if (!sdlStarted_) return;
  if (awake) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

int SdlPlatform::Width() const { return renderer_ ? renderer_->Width() : 0; }
int SdlPlatform::Height() const { return renderer_ ? renderer_->Height() : 0; }

}  // namespace engine
