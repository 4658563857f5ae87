// The SDL platform offscreen: sizes, fixed steps, screenshots of the composed frame, overlay layer
// calls and event routing, minimise pausing, and the message when no GL window can be had.
#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Overlay.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

// Mesa's GL driver keeps allocations that the leak checker cannot be told about by name; the test
// environment's ASAN_OPTIONS do not reach every test, so the binary says it itself.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

engine::AppOptions Options(engine::RunMode mode) {
  engine::AppOptions options;
  options.mode = mode;
  return options;
}

// Records the calls it gets; consumes F1 presses; paints the top-left corner red on each frame.
class RecordingLayer final : public engine::OverlayLayer {
 public:
  std::vector<std::string> calls;
  bool contextAtCreate = false, contextAtDestroy = false;
  void OnWindowCreated(SDL_Window* window, void* context) override {
    calls.push_back("created");
    contextAtCreate = window && context && SDL_GL_GetCurrentContext() == context;
  }
  bool OnEvent(const SDL_Event& event) override {
    if (event.type != SDL_KEYDOWN) return false;
    calls.push_back("event");
    return event.key.keysym.sym == SDLK_F1;
  }
  void OnFrame() override {
    calls.push_back("frame");
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 960 - 10, 10, 10);
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  void OnWindowDestroyed() override {
    calls.push_back("destroyed");
    contextAtDestroy = SDL_GL_GetCurrentContext() != nullptr;
  }
};

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

class SdlPlatformTest : public testing_support::SceneFixture {};

TEST_F(SdlPlatformTest, OffscreenOpensThePortraitFrameAndInstallsTheGlRenderer) {
  {
    engine::SdlPlatform platform(engine::RunMode::Offscreen);
    ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
    EXPECT_TRUE(platform.HasGraphics());
    EXPECT_EQ(platform.Width(), 540);
    EXPECT_EQ(platform.Height(), 960);
    EXPECT_TRUE(engine::Renderer::Current().Draws());
    EXPECT_EQ(engine::Renderer::Current().Width(), 540);
    EXPECT_EQ(engine::Input::ScreenWidth(), 540);
    EXPECT_FLOAT_EQ(platform.FrameDelta(), 1.f / 60.f);
    EXPECT_FALSE(platform.Paused());
  }
  EXPECT_FALSE(engine::Renderer::Current().Draws());  // back to the null backend
}

TEST_F(SdlPlatformTest, AppRunWritesAScreenshotOfTheComposedFrame) {
  RecordingLayer layer;
  engine::AddOverlayLayer(&layer);
  {
    engine::SdlPlatform platform(engine::RunMode::Offscreen);
    engine::AppOptions options = Options(engine::RunMode::Offscreen);
    options.frames = 3;
    options.screenshot = temp.path() / "shot.png";
    ASSERT_EQ(platform.Open(options), "");
    scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    engine::App app(platform, options);
    const engine::RunSummary summary = app.Run(scene);
    EXPECT_EQ(summary.frames, 3);
    EXPECT_TRUE(summary.screenshotWritten);
  }
  engine::RemoveOverlayLayer(&layer);
  EXPECT_TRUE(layer.contextAtCreate);
  EXPECT_TRUE(layer.contextAtDestroy);
  EXPECT_EQ(layer.calls, (std::vector<std::string>{"created", "frame", "frame", "frame", "destroyed"}));

  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load((temp.path() / "shot.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // The overlay's red corner made it into the screenshot (top-left, so not upside down).
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  const std::size_t bottomLeft = static_cast<std::size_t>(959) * 540 * 4;
  EXPECT_LT(pixels[bottomLeft], 255);  // sky there
  for (int i = 0; i < w * h; i += 997) EXPECT_EQ(pixels[i * 4 + 3], 255);
  stbi_image_free(pixels);
}

TEST_F(SdlPlatformTest, EventsGoToOverlaysFirstAndConsumedOnesStopThere) {
  RecordingLayer layer;
  engine::AddOverlayLayer(&layer);
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
  engine::Input::Reset();
  PushKey(SDLK_F1);
  PushKey(SDLK_a);
  EXPECT_TRUE(platform.PumpEvents());
  engine::RemoveOverlayLayer(&layer);
  EXPECT_EQ(std::count(layer.calls.begin(), layer.calls.end(), "event"), 2);
  EXPECT_EQ(engine::Input::QueuedCount(), 1u);  // only the key the layer let through

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(platform.PumpEvents());
}

TEST_F(SdlPlatformTest, WindowPausesWhenMinimisedAndClampsLongFrames) {
  // The window mode on the offscreen driver: a real window code path without a display.
  engine::SdlPlatform platform(engine::RunMode::Window);
  ASSERT_EQ(platform.Open(Options(engine::RunMode::Window)), "");
  platform.FrameDelta();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const float delta = platform.FrameDelta();
  EXPECT_LE(delta, engine::SdlPlatform::kMaxFrameDelta);
  EXPECT_GT(delta, 0.05f);

  std::vector<bool> pauses;
  auto subscription = platform.OnApplicationPause.Subscribe([&](bool paused) { pauses.push_back(paused); });
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&event);
  SDL_PushEvent(&event);  // told twice, announced once
  platform.PumpEvents();
  EXPECT_TRUE(platform.Paused());
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
  platform.PumpEvents();
  EXPECT_FALSE(platform.Paused());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// The system calls on the SDL backend: the cursor and the screen saver follow, the OS's background
// and focus events are announced once per change, and a bad address never reaches the browser.
TEST_F(SdlPlatformTest, SystemCallsReachSdlAndAppEventsAreAnnounced) {
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  platform.SetCursorVisible(false);  // asked before the window exists: applied when it opens
  ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform.SetCursorVisible(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_TRUE(platform.CursorVisible());
  platform.SetKeepScreenAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  platform.SetKeepScreenAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_EQ(platform.GetSafeArea(), (engine::SafeArea{0, 0, platform.Width(), platform.Height()}));
  EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("open address refused", engine::LogLevel::Warning));

  std::vector<std::string> heard;
  auto pause = platform.OnApplicationPause.Subscribe([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
  auto focus = platform.OnApplicationFocus.Subscribe([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
  const auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_APP_WILLENTERBACKGROUND);
  push(SDL_APP_DIDENTERFOREGROUND);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  platform.PumpEvents();
  EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlPlatformTest, NoGlWindowGivesOneLineThatSuggestsHeadless) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver that cannot make GL windows
  std::string error;
  {
    engine::SdlPlatform platform(engine::RunMode::Window);
    error = platform.Open(Options(engine::RunMode::Window));
    EXPECT_FALSE(platform.HasGraphics());
  }
  previous ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_FALSE(engine::Renderer::Current().Draws());
}

// Asks the loop to stop in its n-th update.
class QuitAfter final : public engine::Component {
 public:
  int frames = 2;
  void Update() override {
    if (--frames == 0) engine::App::Quit();
  }
};

// Pixels in the middle band that differ from the plain sky (the alive frame's title and counter).
int TextPixels(const engine::ImageRGBA& frame) {
  int count = 0;
  for (int y = frame.height * 2 / 5; y < frame.height * 11 / 20; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = frame.At(x, y);
      count += p[2] < 128 || p[0] > 247;
    }
  return count;
}

TEST_F(SdlPlatformTest, AQuitFrameIsTheLastFrameForTheScreenshotAndAnUnreachedFrameIsReported) {
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  engine::AppOptions options = Options(engine::RunMode::Offscreen);
  options.screenshot = temp.path() / "quit.png";
  ASSERT_EQ(platform.Open(options), "");
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  scene.CreateObject("Quitter")->AddComponent<QuitAfter>();
  const engine::RunSummary quitRun = engine::App(platform, options).Run(scene);
  EXPECT_EQ(quitRun.frames, 2);
  EXPECT_TRUE(quitRun.screenshotWritten);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "quit.png"));

  options.frames = 3;
  options.screenshotFrame = 10;
  options.screenshot = temp.path() / "late.png";
  log.Clear();
  const engine::RunSummary lateRun = engine::App(platform, options).Run(scene);
  EXPECT_EQ(lateRun.frames, 3);
  EXPECT_FALSE(lateRun.screenshotWritten);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "late.png"));
  EXPECT_TRUE(log.Contains("frame 10 was never reached", engine::LogLevel::Error));
}

// A screenshot that did not reach the disk is never reported as written, and no folder is made.
TEST_F(SdlPlatformTest, AScreenshotThatCannotBeWrittenIsAnErrorNamingWhy) {
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  engine::AppOptions options = Options(engine::RunMode::Offscreen);
  options.frames = 1;
  ASSERT_EQ(platform.Open(options), "");
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  const struct {
    std::filesystem::path file;
    const char* why;
  } cases[] = {
      {"/dev/full", "the write failed"},
      {temp.path() / "no" / "such" / "shot.png", "no such directory"},
  };
  for (const auto& c : cases) {
    options.screenshot = c.file;
    log.Clear();
    const engine::RunSummary run = engine::App(platform, options).Run(scene);
    EXPECT_FALSE(run.screenshotWritten) << c.file;
    EXPECT_TRUE(log.Contains("could not write screenshot " + c.file.string(), engine::LogLevel::Error)) << c.file;
    EXPECT_TRUE(log.Contains(c.why, engine::LogLevel::Error)) << c.file;
    EXPECT_FALSE(log.Contains("screenshot written")) << c.file;
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "no"));
}

TEST_F(SdlPlatformTest, ScreenshotsFollowAResizedWindow) {
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 300, 420);
  platform.PumpEvents();
  EXPECT_EQ(platform.Width(), 300);
  EXPECT_EQ(platform.Height(), 420);
  EXPECT_EQ(engine::Input::ScreenWidth(), 300);
  const engine::ImageRGBA frame = platform.CaptureFrame();
  ASSERT_EQ(frame.width, 300);
  ASSERT_EQ(frame.height, 420);
  // The sky fills the new size: top rows are the top colour, bottom rows the bottom colour.
  EXPECT_LT(frame.At(5, 0)[0], frame.At(5, 419)[0]);
  EXPECT_GT(TextPixels(frame), 100);
  EXPECT_EQ(frame.At(150, 210)[3], 255);
}

TEST_F(SdlPlatformTest, ASecondPlatformAfterTheFirstClosedStillDrawsText) {
  int first = 0, second = 0;
  for (int* count : {&first, &second}) {
    engine::SdlPlatform platform(engine::RunMode::Offscreen);
    ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
    *count = TextPixels(platform.CaptureFrame());
    platform.Present();
  }
  EXPECT_GT(first, 500);
  EXPECT_NEAR(second, first, first / 10);  // the font atlas came back with the new renderer

  // Closing a platform leaves a later platform's renderer installed.
  auto older = std::make_unique<engine::SdlPlatform>(engine::RunMode::Offscreen);
  ASSERT_EQ(older->Open(Options(engine::RunMode::Offscreen)), "");
  engine::SdlPlatform newer(engine::RunMode::Offscreen);
  ASSERT_EQ(newer.Open(Options(engine::RunMode::Offscreen)), "");
  while (glGetError() != GL_NO_ERROR) {
  }
  older.reset();
  EXPECT_EQ(&engine::Renderer::Current(), static_cast<engine::Renderer*>(newer.Renderer()));
  EXPECT_GT(TextPixels(newer.CaptureFrame()), 500);
  // The older renderer freed its GL objects in its own context, not in the newer one.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SdlPlatformPixels, WindowCoordinatesBecomeDrawablePixelsOnHighDpiScreens) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.x = 100;
  press.button.y = 51;
  engine::SdlPlatform::ToDrawablePixels(press, 2.f, 2.f);
  EXPECT_EQ(press.button.x, 200);
  EXPECT_EQ(press.button.y, 102);

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 20;
  engine::SdlPlatform::ToDrawablePixels(move, 1.5f, 1.5f);
  EXPECT_EQ(move.motion.x, 15);
  EXPECT_EQ(move.motion.y, 30);

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 540;
  resize.window.data2 = 960;
  engine::SdlPlatform::ToDrawablePixels(resize, 2.f, 2.f);
  EXPECT_EQ(resize.window.data1, 1080);
  EXPECT_EQ(resize.window.data2, 1920);

  SDL_Event finger{};  // normalised already
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.25f;
  engine::SdlPlatform::ToDrawablePixels(finger, 2.f, 2.f);
  EXPECT_FLOAT_EQ(finger.tfinger.x, 0.25f);
}

TEST_F(SdlPlatformTest, ATextureIdKeptFromAClosedRendererDrawsAsNoneInTheNextOne) {
  engine::ImageRGBA red(1, 1), blue(1, 1);
  red.At(0, 0)[0] = 255;
  blue.At(0, 0)[2] = 255;
  red.At(0, 0)[3] = blue.At(0, 0)[3] = 255;
  engine::TextureId stale;
  {
    engine::SdlPlatform platform(engine::RunMode::Offscreen);
    ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
    stale = engine::Renderer::Current().CreateTexture(red, false);
  }
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  ASSERT_EQ(platform.Open(Options(engine::RunMode::Offscreen)), "");
  const engine::TextureId fresh = engine::Renderer::Current().CreateTexture(blue, false);
  EXPECT_NE(fresh, stale);
  engine::DrawList2D list;
  list.AddRect({0, 0}, {540, 960}, {0, 0}, {1, 1}, {1, 1, 1, 1}, stale);
  engine::Renderer::Current().SubmitOverlay(list);
  const engine::ImageRGBA frame = platform.CaptureFrame();
  const std::uint8_t* p = frame.At(270, 480);
  EXPECT_EQ(p[0], 255);  // white, not the new renderer's blue texture
  EXPECT_EQ(p[1], 255);
  engine::Renderer::Current().DestroyTexture(fresh);
}

}  // namespace
