// The console drawn for real: an offscreen SDL window with a GL 3.3 core context (Mesa, no display).
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/Console.h"

// Mesa keeps allocations (and llvmpipe threads) past the end of the process; the leak checker can
// neither tell them apart by name nor always survive stopping those threads, so this program, like
// the other GL test programs, runs without it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using engine::debug::Console;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr unsigned kGlColorBufferBit = 0x4000;
constexpr unsigned kGlRgba = 0x1908;
constexpr unsigned kGlUnsignedByte = 0x1401;

// GL entry points through SDL, so the test needs no GL loader of its own.
struct Gl {
  void (*clearColor)(float, float, float, float);
  void (*clear)(unsigned);
  void (*readPixels)(int, int, int, int, unsigned, unsigned, void*);
  void (*viewport)(int, int, int, int);
  bool Load() {
    clearColor = reinterpret_cast<decltype(clearColor)>(SDL_GL_GetProcAddress("glClearColor"));
    clear = reinterpret_cast<decltype(clear)>(SDL_GL_GetProcAddress("glClear"));
    readPixels = reinterpret_cast<decltype(readPixels)>(SDL_GL_GetProcAddress("glReadPixels"));
    viewport = reinterpret_cast<decltype(viewport)>(SDL_GL_GetProcAddress("glViewport"));
    return clearColor && clear && readPixels && viewport;
  }
};

class ConsoleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window_ = SDL_CreateWindow("console", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || !gl_.Load()) GTEST_SKIP() << "no GL context: " << SDL_GetError();
    console().Clear();
    console().Hide();
    console().OnWindowCreated(window_, context_);
  }
  void TearDown() override {
    console().OnWindowDestroyed();
    console().Hide();
    console().Clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static Console& console() { return Console::Get(); }

  // Clears to black, lets the console draw, and returns the frame top row first (RGBA).
  std::vector<unsigned char> Frame() {
    gl_.viewport(0, 0, kWidth, kHeight);
    gl_.clearColor(0.f, 0.f, 0.f, 1.f);
    gl_.clear(kGlColorBufferBit);
    console().OnFrame();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    gl_.readPixels(0, 0, kWidth, kHeight, kGlRgba, kGlUnsignedByte, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
      std::copy_n(pixels.begin() + static_cast<long>(row * (kHeight - 1 - y)), row,
                  flipped.begin() + static_cast<long>(row * y));
    return flipped;
  }
  static int LitPixels(const std::vector<unsigned char>& rgba, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        n += (p[0] | p[1] | p[2]) > 8 ? 1 : 0;
      }
    return n;
  }
  // DR_CONSOLE_SHOT=file.ppm keeps a picture of the sheet to look at.
  static void MaybeSave(const std::vector<unsigned char>& rgba) {
    const char* path = std::getenv("DR_CONSOLE_SHOT");
    if (!path) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (std::size_t i = 0; i < rgba.size(); i += 4) out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  Gl gl_{};
};

TEST_F(ConsoleWindowTest, DrawsTheSheetOnlyWhileVisible) {
  ASSERT_TRUE(console().HasWindow());
  int level = 4, clamp = 30;
  float speed = 8.f;
  bool god = true;
  console().AddButton("Main Controls", "ResetSaveData", [] {});
  console().AddInt("Level", "JumpToLevel", [&] { return level; }, [&](int v) { level = v; });
  console().AddInt("Camera", "PositionClampFactor", [&] { return clamp; }, [&](int v) { clamp = v; },
                   engine::debug::IntRange{0, 100});
  console().AddFloat("Gameplay - Main Player", "MainPlayerRunnerForwardSpeed", [&] { return speed; },
                     [&](float v) { speed = v; });
  console().AddBool("Cheats", "GodMode", [&] { return god; }, [&](bool v) { god = v; });

  EXPECT_EQ(LitPixels(Frame(), 0, 0, kWidth, kHeight), 0);
  console().Show();
  Frame();  // the first frame lays the window out
  const auto shown = Frame();
  MaybeSave(shown);
  // The sheet covers the top 60 % of the screen below a small margin; the rest is the game.
  EXPECT_GT(LitPixels(shown, 10, 10, kWidth - 10, kHeight * 6 / 10), (kWidth - 20) * kHeight / 2);
  EXPECT_EQ(LitPixels(shown, 0, kHeight * 6 / 10 + 20, kWidth, kHeight), 0);
  console().Hide();
  EXPECT_EQ(LitPixels(Frame(), 0, 0, kWidth, kHeight), 0);
}

TEST_F(ConsoleWindowTest, JoinsTheCurrentWindowWhenItMissedItsCreation) {
  console().OnWindowDestroyed();
  ASSERT_FALSE(console().HasWindow());
  Frame();
  EXPECT_FALSE(console().HasWindow());  // hidden: nothing to draw, nothing started
  console().Show();
  Frame();
  EXPECT_TRUE(console().HasWindow());
  EXPECT_GT(LitPixels(Frame(), 10, 10, kWidth - 10, kHeight / 2), 0);
}

TEST_F(ConsoleWindowTest, TakesPointerEventsOverTheSheetOnlyAndNeverF1) {
  auto motion = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    return e;
  };
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.1f;
  EXPECT_FALSE(console().OnEvent(motion(100, 100)));  // hidden: the game gets everything
  EXPECT_FALSE(console().OnEvent(finger));
  console().Show();
  Frame();
  EXPECT_TRUE(console().OnEvent(motion(100, 100)));
  EXPECT_TRUE(console().OnEvent(finger));
  EXPECT_FALSE(console().OnEvent(motion(100, kHeight - 20)));  // beside the sheet
  finger.tfinger.y = 0.95f;
  EXPECT_FALSE(console().OnEvent(finger));
  EXPECT_FALSE(console().OnEvent(f1));
}

// The sheet lies over the gesture's corner and takes the presses there, so engine::Input never sees
// them: the console still hears them as taps, and the gesture that opened it closes it. A touch
// arrives as a finger press and a mouse press from the touch; together they are one tap.
TEST_F(ConsoleWindowTest, TheOpenGestureClosesTheConsoleOverTheSheet) {
  console().SetGestureEnabled(true);
  console().Show();
  Frame();
  ASSERT_TRUE(console().IsVisible());
  double time = 10.0;
  auto poll = [&] { console().PollGesture(time, false, false, 0.f, 0.f, kWidth, kHeight); };
  auto tap = [&] {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 30.f / kWidth;
    finger.tfinger.y = 30.f / kHeight;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 30;
    mouse.button.y = 30;
    EXPECT_TRUE(console().OnEvent(finger));  // over the sheet: the game does not get it
    console().OnEvent(mouse);
    poll();
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    console().OnEvent(up);
    time += 0.1;
    poll();
    time += 0.1;
  };
  tap();
  tap();
  EXPECT_TRUE(console().IsVisible());  // two taps, however many events they came as
  tap();
  EXPECT_FALSE(console().IsVisible());

  // A mouse click in the corner counts the same way.
  console().Show();
  Frame();
  for (int i = 0; i < 3; ++i) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 20;
    EXPECT_TRUE(console().OnEvent(down));
    poll();
    time += 0.1;
    poll();
  }
  EXPECT_FALSE(console().IsVisible());
  console().SetGestureEnabled(false);
}

}  // namespace
