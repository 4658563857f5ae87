/*
 * Drives the process-wide debug console without a window: tests register options with getter and
 * setter lambdas, then show, write, press or feed pointer samples and check what the console
 * reports. Gesture tests either call PollGesture with explicit times, or queue input events and
 * step a scene in which ConsoleSystem does the polling. The console and engine::Input outlive a
 * test, so the fixture resets both before and after each one.
 */
#include <SDL_keycode.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Overlay.h"
#include "engine/core/Time.h"
#include "engine/debug/Console.h"
#include "engine/debug/ConsoleSystem.h"
#include "engine/input/Input.h"
#include "tests/support/SceneFixture.h"

using engine::debug::Console;
using engine::debug::FloatRange;
using engine::debug::IntRange;
using engine::debug::OpenGesture;
using engine::debug::OptionKind;

namespace {

class ConsoleTest : public testing_support::SceneFixture {
 protected:
  ConsoleTest() { Reset(); }
  ~ConsoleTest() override { Reset(); }
  static void Reset() {
    Console& c = Console::Get();
    c.Clear();
    c.Hide();
    c.SetGestureEnabled(false);
    c.OnVisibilityChanged.Clear();
    // Held state is remembered even while the gesture is off. This sample with F1 and the pointer
    // both up replaces what the previous test left, so that the next press counts as a new one.
    c.PollGesture(0.0, false, false, -1.f, -1.f, 540.f, 960.f);
    engine::Input::Reset();
  }
  // Refers to the singleton, so options stay registered after the test body ends. Their lambdas
  // may capture locals that are gone by then, and the destructor's Reset is what drops them.
  Console& console = Console::Get();
};

// Flattens the sheet to "category/option" strings in sheet order, so one comparison checks the
// order of categories and of the options inside them.
std::vector<std::string> Layout(const Console& c) {
  std::vector<std::string> out;
  for (const auto& cat : c.Sheet())
    for (const auto& o : cat.options) out.push_back(cat.name + "/" + o.name);
  return out;
}

TEST_F(ConsoleTest, IsAnOverlayLayer) {
  const auto& layers = engine::OverlayLayers();
  EXPECT_NE(std::find(layers.begin(), layers.end(), &console), layers.end());
  EXPECT_FALSE(console.HasWindow());
}

TEST_F(ConsoleTest, OptionsGroupByCategoryInRegistrationOrder) {
  // Used only for its address, the tag that RemoveContainer matches.
  int owner = 0;
  console.AddButton("Main Controls", "ResetSaveData", [] {});
  console.AddInt("Level", "JumpToLevel", [] { return 1; }, [](int) {});
  console.AddButton("Main Controls", "HardRestart", [] {}, &owner);
  console.AddFloat("Camera", "Distance", [] { return 1.f; }, [](float) {}, std::nullopt, &owner);
  console.AddBool("Level", "Flag", [] { return true; }, [](bool) {}, &owner);
  // Registration alternated between categories. A category keeps the place of its first option, so
  // HardRestart moves up behind ResetSaveData, and Flag comes before Distance although it was
  // added last.
  EXPECT_EQ(Layout(console), (std::vector<std::string>{"Main Controls/ResetSaveData", "Main Controls/HardRestart",
                                                       "Level/JumpToLevel", "Level/Flag", "Camera/Distance"}));
  // Registering a name again replaces it in place.
  console.AddInt("Main Controls", "ResetSaveData", [] { return 2; }, [](int) {});
  EXPECT_EQ(Layout(console).front(), "Main Controls/ResetSaveData");
  // The kind went from button to int, which proves that the second registration won and was not
  // ignored as a duplicate.
  EXPECT_EQ(console.Find("Main Controls", "ResetSaveData")->kind, OptionKind::Int);
  // An owner's options go together; emptied categories disappear.
  console.RemoveContainer(&owner);
  // HardRestart, Distance and Flag carried the tag. Camera held nothing but Distance, so the whole
  // category goes with it.
  EXPECT_EQ(Layout(console), (std::vector<std::string>{"Main Controls/ResetSaveData", "Level/JumpToLevel"}));
  console.Clear();
  EXPECT_TRUE(console.Sheet().empty());
}

TEST_F(ConsoleTest, ValuesAreReadThroughTheGettersWhenShown) {
  int level = 3;
  float speed = 7.5f;
  bool flag = false;
  console.AddInt("Level", "JumpToLevel", [&] { return level; }, [&](int v) { level = v; });
  console.AddFloat("Player", "Speed", [&] { return speed; }, [&](float v) { speed = v; });
  console.AddBool("Player", "God", [&] { return flag; }, [&](bool v) { flag = v; });
  console.Show();
  EXPECT_EQ(std::get<int>(console.Find("Level", "JumpToLevel")->shown), 3);
  level = 9;
  speed = 2.f;
  flag = true;
  // The new values are expected after a reopen, because Show reads the getters again. Whether an
  // open sheet follows such changes is not tested here.
  console.Hide();
  console.Show();
  EXPECT_EQ(std::get<int>(console.Find("Level", "JumpToLevel")->shown), 9);
  EXPECT_FLOAT_EQ(std::get<float>(console.Find("Player", "Speed")->shown), 2.f);
  EXPECT_TRUE(std::get<bool>(console.Find("Player", "God")->shown));
}

TEST_F(ConsoleTest, WritesGoThroughTheSettersClampedToTheRange) {
  int clamp = 50, level = 1, presses = 0;
  float tilt = 0.f;
  console.AddInt("Camera", "PositionClampFactor", [&] { return clamp; }, [&](int v) { clamp = v; }, IntRange{0, 100});
  console.AddInt("Level", "JumpToLevel", [&] { return level; }, [&](int v) { level = v; });
  console.AddFloat("Camera", "TiltAngle", [&] { return tilt; }, [&](float v) { tilt = v; }, FloatRange{-10.f, 10.f});
  console.AddButton("Cheats", "AddMoney", [&] { ++presses; });
  EXPECT_TRUE(console.SetValue("Camera", "PositionClampFactor", 250));
  EXPECT_EQ(clamp, 100);
  // The sheet shows the clamped 100, not the 250 that was asked for.
  EXPECT_EQ(std::get<int>(console.Find("Camera", "PositionClampFactor")->shown), 100);
  EXPECT_TRUE(console.SetValue("Level", "JumpToLevel", -4));
  EXPECT_EQ(level, -4);  // no range: the setter decides
  EXPECT_TRUE(console.SetValue("Camera", "TiltAngle", -30.0));
  EXPECT_FLOAT_EQ(tilt, -10.f);
  EXPECT_TRUE(console.Press("Cheats", "AddMoney"));
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(console.Press("Level", "JumpToLevel"));
  EXPECT_FALSE(console.SetValue("Cheats", "AddMoney", 1));
  EXPECT_FALSE(console.SetValue("Nowhere", "Nothing", 1));
  // NaN compares false with both ends of a range and has no int value, so neither clamping nor
  // conversion could make it usable; the write is refused.
  EXPECT_FALSE(console.SetValue("Level", "JumpToLevel", std::nan("")));
  // A button that removes its own container does not pull the registry from under the console.
  int owner = 0;
  // The lambda removes the option that holds it while it is still running, so Press must not rely
  // on that option once the call returns.
  console.AddButton("Self", "Remove", [&] { console.RemoveContainer(&owner); }, &owner);
  EXPECT_TRUE(console.Press("Self", "Remove"));
  EXPECT_EQ(console.Find("Self", "Remove"), nullptr);
}

TEST_F(ConsoleTest, VisibilityEventFiresOncePerChange) {
  std::vector<bool> seen;
  auto sub = console.OnVisibilityChanged.Subscribe([&](bool v) { seen.push_back(v); });
  console.Show();
  console.Show();
  console.Hide();
  console.Hide();
  console.Toggle();
  console.Toggle();
  // Six calls give four events: the second Show and the second Hide change nothing, while each
  // Toggle flips the state.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

// One frame of pointer input to the console at time t.
struct Frame {
  double t;
  bool held;
  float x, y;
};

// Feeds the samples with F1 up on a 540 by 960 screen. The corner is then 15 % of 540, or 81 px,
// so the default tap at (20, 20) is inside and x = 200 is not.
bool VisibleAfter(Console& c, const std::vector<Frame>& frames) {
  for (const Frame& f : frames) c.PollGesture(f.t, false, f.held, f.x, f.y, 540.f, 960.f);
  return c.IsVisible();
}

// Turns each time into a press and a release 0.05 s later. The release matters, since a tap is
// counted when the pointer goes from up to down. Times need to be more than 0.05 s apart to stay
// in order.
std::vector<Frame> Taps(std::initializer_list<double> times, float x = 20.f, float y = 20.f) {
  std::vector<Frame> out;
  for (double t : times) {
    out.push_back({t, true, x, y});
    out.push_back({t + 0.05, false, x, y});
  }
  return out;
}

TEST_F(ConsoleTest, ThreeQuickTapsInTheCornerOpen) {
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    bool opens;
  };
  // Three corner taps within 0.3 s, but with one at (300, 400) between the second and the third.
  std::vector<Frame> interrupted = Taps({0.0, 0.1});
  for (const Frame& f : Taps({0.2}, 300.f, 400.f)) interrupted.push_back(f);
  for (const Frame& f : Taps({0.3})) interrupted.push_back(f);
  std::vector<Frame> held = {{0.0, true, 20, 20}, {0.1, true, 20, 20}, {0.2, true, 20, 20}, {0.3, true, 20, 20}};
  // Three taps spanning 0.6 s open the console and three spanning 0.8 s do not. In the row that
  // starts slowly, the tap at 0.0 drops out and those at 0.5, 0.7 and 0.9 make up the three.
  const std::vector<Case> cases = {
      {"three quick taps", Taps({0.0, 0.2, 0.4}), true},
      {"just inside the window", Taps({0.0, 0.3, 0.6}), true},
      {"too slow", Taps({0.0, 0.4, 0.8}), false},
      {"slow, then quick enough", Taps({0.0, 0.5, 0.7, 0.9}), true},
      {"two taps", Taps({0.0, 0.1}), false},
      {"outside the corner", Taps({0.0, 0.1, 0.2}, 200.f, 20.f), false},
      {"top-right corner", Taps({0.0, 0.1, 0.2}, 520.f, 20.f), false},
      {"a tap elsewhere starts over", interrupted, false},
      {"holding is one tap", held, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one console, so an open sheet or half a gesture would leak into the next row.
    // Reset also turns the gesture off, hence the call after it.
    Reset();
    console.SetGestureEnabled(true);
    EXPECT_EQ(VisibleAfter(console, c.frames), c.opens);
  }
}

// At 100 by 100, 15 % would be just 15 px, so the 64 px minimum decides. At 1080 by 1920 the
// corner is 162 px, and x = 170 is outside however small y is.
TEST_F(ConsoleTest, CornerScalesWithTheScreen) {
  EXPECT_TRUE(OpenGesture::InCorner(63.f, 63.f, 100.f, 100.f));      // never smaller than 64 px
  EXPECT_TRUE(OpenGesture::InCorner(160.f, 160.f, 1080.f, 1920.f));  // 15 % of the shorter side
  EXPECT_FALSE(OpenGesture::InCorner(170.f, 10.f, 1080.f, 1920.f));
}

TEST_F(ConsoleTest, DisabledGestureDoesNothing) {
  EXPECT_FALSE(VisibleAfter(console, Taps({0.0, 0.1, 0.2})));
  // This press toggles nothing, but the console notes that F1 is down. That is why the sample at
  // 1.1 is a hold and not a press.
  console.PollGesture(1.0, true, false, 0, 0, 540, 960);
  EXPECT_FALSE(console.IsVisible());
  console.SetGestureEnabled(true);
  console.PollGesture(1.1, true, false, 0, 0, 540, 960);  // F1 still held since before: not a press
  EXPECT_FALSE(console.IsVisible());
}

TEST_F(ConsoleTest, F1FromInputTogglesThroughTheSystem) {
  console.SetGestureEnabled(true);
  scene.AddSystem(std::make_unique<engine::debug::ConsoleSystem>());
  auto key = [](engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    e.key = SDLK_F1;
    engine::Input::Queue(e);
  };
  // The test adds no InputSystem, so it calls BeginFrame itself, before Step, to turn the queued
  // events into the state that ConsoleSystem reads.
  auto frame = [&] {
    engine::Input::BeginFrame();
    Step();
  };
  key(engine::InputEvent::Type::KeyPress);
  frame();
  EXPECT_TRUE(console.IsVisible());
  frame();  // still held
  EXPECT_TRUE(console.IsVisible());
  key(engine::InputEvent::Type::KeyRelease);
  frame();
  key(engine::InputEvent::Type::KeyPress);
  frame();
  EXPECT_FALSE(console.IsVisible());
}

TEST_F(ConsoleTest, CornerTapsFromInputOpenThroughTheSystem) {
  console.SetGestureEnabled(true);
  scene.AddSystem(std::make_unique<engine::debug::ConsoleSystem>());
  engine::Input::SetScreenSize(540, 960);
  auto threeTaps = [&] {
    for (int tap = 0; tap < 3; ++tap) {
      engine::InputEvent press;
      press.type = engine::InputEvent::Type::PointerPress;
      press.position = {10.f, 10.f};
      engine::Input::Queue(press);
      engine::InputEvent release = press;
      release.type = engine::InputEvent::Type::PointerRelease;
      engine::Input::Queue(release);
      // A press and release queued together come out in two successive frames, so a tap needs at
      // least two. The third leaves a pause before the next tap.
      for (int f = 0; f < 3; ++f) {
        engine::Input::BeginFrame();
        Step();
      }
    }
  };
  threeTaps();
  EXPECT_TRUE(console.IsVisible());
  // The game pauses while the console is open: the gesture runs on the unscaled clock and closes it.
  engine::Time::SetTimeScale(0.f);
  for (int f = 0; f < 60; ++f) {  // a second later, so the taps before do not join these
    engine::Input::BeginFrame();
    Step();
  }
  threeTaps();
  EXPECT_FALSE(console.IsVisible());
  // The time scale is global and the fixture's Reset does not restore it.
  engine::Time::SetTimeScale(1.f);
}

}  // namespace
