/*
 * Checks how queued input turns into pointer, touch and key states that tests read back frame by
 * frame. Input arrives two ways: a script whose actions carry frame numbers, and hand-built SDL
 * events passed to Input::HandleSdlEvent between frames. Both end in the same queue, which takes
 * effect on the next Step, so a test queues first, steps, and then reads the static Input queries.
 * That state is shared by the whole process, so the fixture resets it around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/SceneFixture.h"

using engine::Input;
using engine::TouchPhase;
using glm::vec2;

namespace {

// The scene owns the input system that plays the script, while Input itself is static. Resetting
// Input therefore leaves the script installed, which lets a test restart its timeline halfway.
class InputTest : public testing_support::SceneFixture {
 protected:
  // Reset comes first so that nothing held or queued by an earlier test reaches the first frame.
  // The system takes ownership of the ScriptedInput, and script is a plain pointer to it for
  // adding actions.
  InputTest() {
    Input::Reset();
    script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  }
  ~InputTest() override { Input::Reset(); }

  // One letter per edge: D(own) H(eld) U(p), "-" for none.
  static std::string Edges() {
    // Letters are appended in the fixed order D, H, U, so a press frame reads "DH" (down implies
    // held) and a release frame reads "U" alone, because held is already false by then.
    std::string s;
    if (Input::PointerDown()) s += 'D';
    if (Input::PointerHeld()) s += 'H';
    if (Input::PointerUp()) s += 'U';
    return s.empty() ? "-" : s;
  }

  // Phase letters of every touch this frame, "id:phase" separated by spaces.
  static std::string Touches() {
    std::string s;
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const auto& t = Input::GetTouch(i);
      // Indexed by the numeric value of TouchPhase, so the letters must stay in the enum's order.
      static const char kPhase[] = {'B', 'M', 'S', 'E', 'C'};
      s += (s.empty() ? "" : " ") + std::to_string(t.id) + ":" + kPhase[static_cast<int>(t.phase)];
    }
    return s.empty() ? "-" : s;
  }

  engine::ScriptedInput* script = nullptr;
};

TEST_F(InputTest, PressHeldAndReleaseEachLastExactlyOneFrame) {
  // Pressed on frame 2 and released on frame 5, the pointer is plainly held on frames 3 and 4.
  script->Press(2, {100, 200}).Release(5);
  const std::string expected[] = {"-", "DH", "H", "H", "U", "-"};
  const std::string touches[] = {"-", "0:B", "0:S", "0:S", "0:E", "-"};
  for (int frame = 1; frame <= 6; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    EXPECT_EQ(Edges(), expected[frame - 1]);
    EXPECT_EQ(Touches(), touches[frame - 1]);  // the mouse stands in as touch 0
  }
  EXPECT_EQ(Input::PointerPosition(), vec2(100, 200));
  EXPECT_TRUE(script->Finished());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSpreadOverTwo) {
  // All four actions are due on frame 2, but a press and a release cannot share a frame. The
  // events that don't fit wait their turn: press on 2, release on 3, second press on 4, release on
  // 5.
  script->Press(2, {10, 10}).Release(2).Press(2, {20, 20}).Release(2);
  const std::string expected[] = {"-", "DH", "U", "DH", "U", "-"};
  for (int frame = 1; frame <= 6; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    EXPECT_EQ(Edges(), expected[frame - 1]);
  }
  EXPECT_EQ(Input::PointerPosition(), vec2(20, 20));
}

TEST_F(InputTest, DragMovesEvenStepsWhileHeldAndReleasesAfterTheLastStep) {
  // Press on frame 2, one step on each of frames 3 to 6, release on 7. Each step is a quarter of
  // the way: (200 - 100) / 4 = 25 and (460 - 500) / 4 = -10.
  script->Drag(2, {100, 500}, {200, 460}, 4);
  vec2 heldTravel(0.f), touchTravel(0.f);
  for (int frame = 1; frame <= 8; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    if (frame >= 3 && frame <= 6) {
      EXPECT_EQ(Edges(), "H");
      EXPECT_EQ(Input::PointerDelta(), vec2(25, -10));
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    }
    // The pointer sum leaves out the press frame. The touch sum includes it, so it also proves
    // that a touch's first frame adds no delta.
    if (Input::PointerHeld() && !Input::PointerDown()) heldTravel += Input::PointerDelta();
    if (Input::TouchCount() == 1) touchTravel += Input::GetTouch(0).delta;
  }
  EXPECT_EQ(heldTravel, vec2(100, -40));
  EXPECT_EQ(touchTravel, vec2(100, -40));  // touch 0 began at the press point: no jump
  EXPECT_EQ(Input::PointerPosition(), vec2(200, 460));
  EXPECT_EQ(Edges(), "-");
}

TEST_F(InputTest, TouchPhasesIdsAndThePointerFollowingTheFirstFinger) {
  // Device finger ids are mapped to small ids: 70 becomes 0 and 90 becomes 1. Once 70 has ended,
  // finger 110 gets id 0 again on frame 7.
  script->TouchBegin(2, 70, {10, 10})
      .TouchBegin(3, 90, {50, 50})
      .TouchMove(4, 70, {12, 15})
      .TouchEnd(5, 70, {12, 15})
      .TouchCancel(6, 90)
      .TouchBegin(7, 110, {5, 5})
      .TouchEnd(7, 110, {5, 5});
  struct Frame {
    const char* touches;
    const char* pointer;
  };
  // Row n holds the expected touches and pointer edges of frame n + 1.
  const Frame frames[] = {
      {"-", "-"},       {"0:B", "DH"},    {"0:S 1:B", "H"},
      {"0:M 1:S", "H"}, {"0:E 1:S", "U"}, {"1:C", "-"},  // the second finger never drives the pointer
      {"0:B", "DH"},                                     // id 0 is free again; its end waits a frame
      {"0:E", "U"},     {"-", "-"},
  };
  for (int frame = 1; frame <= 9; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    EXPECT_EQ(Touches(), frames[frame - 1].touches);
    EXPECT_EQ(Edges(), frames[frame - 1].pointer);
    if (frame == 4) {
      // From (10, 10) to (12, 15) in one frame.
      EXPECT_EQ(Input::FindTouch(0)->delta, vec2(2, 5));
      EXPECT_EQ(Input::PointerPosition(), vec2(12, 15));
      EXPECT_FALSE(Input::FindTouch(0)->fromMouse);
    }
  }
}

TEST_F(InputTest, RealFingersHideTheMouseTouchAndOneFingerModeIgnoresOthers) {
  // The mouse goes down on frame 2 and is never released, so the finger of frame 3 arrives while
  // the mouse is still held.
  script->Press(2, {1, 1}).TouchBegin(3, 5, {40, 40}).TouchEnd(4, 5, {40, 40});
  Step(2);
  EXPECT_TRUE(Input::GetTouch(0).fromMouse);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_FALSE(Input::GetTouch(0).fromMouse);
  EXPECT_EQ(Edges(), "H");  // the mouse still owns the pointer

  Input::SetMultiTouchEnabled(false);
  // Finger 2 begins and moves while finger 1 is down and must leave no trace. Finger 3 comes after
  // finger 1 has ended, so it is accepted and gets id 0.
  script->TouchBegin(10, 1, {1, 1}).TouchBegin(11, 2, {2, 2}).TouchMove(12, 2, {3, 3}).TouchEnd(13, 1, {1, 1});
  script->TouchBegin(14, 3, {4, 4});
  // The clock is at frame 3, so this steps 10 - 3 - 1 = 6 frames and stops at frame 9, just before
  // the first scripted touch.
  Step(10 - engine::Time::FrameCount() - 1);
  std::string seen;
  for (long long f = 10; f <= 14; ++f) {
    Step();
    seen += Touches() + "|";
  }
  EXPECT_EQ(seen, "0:B|0:S|0:S|0:E|0:B|");
}

TEST_F(InputTest, KeysHaveOneFrameEdgesAndRepeatsAreNotPresses) {
  // The tap goes down on frame 2 and up on frame 3. The second press of the a key on frame 4 finds
  // it already held, so it must not give another down edge.
  script->KeyTap(2, SDLK_SPACE).KeyPress(3, SDLK_a).KeyPress(4, SDLK_a).KeyRelease(5, SDLK_a);
  Step(2);
  EXPECT_TRUE(Input::KeyDown(SDLK_SPACE));
  EXPECT_TRUE(Input::KeyHeld(SDLK_SPACE));
  Step();
  EXPECT_TRUE(Input::KeyUp(SDLK_SPACE));
  EXPECT_FALSE(Input::KeyHeld(SDLK_SPACE));
  EXPECT_TRUE(Input::KeyDown(SDLK_a));
  Step();
  EXPECT_FALSE(Input::KeyDown(SDLK_a));
  EXPECT_TRUE(Input::KeyHeld(SDLK_a));
  Step();
  EXPECT_TRUE(Input::KeyUp(SDLK_a));
  Step();
  EXPECT_FALSE(Input::KeyUp(SDLK_a) || Input::KeyUp(SDLK_SPACE) || Input::KeyHeld(SDLK_a));
}

TEST_F(InputTest, PointerOverUIFlagsForThePointerAndEachTouch) {
  script->Press(2, {1, 1}).Release(4);
  Step(2);
  EXPECT_FALSE(Input::IsPointerOverUI());
  Input::SetPointerOverUI(true);
  EXPECT_TRUE(Input::IsPointerOverUI());
  EXPECT_TRUE(Input::IsPointerOverUI(0));  // the mouse's touch 0 is the pointer
  // Clearing the flag through touch 0 clears the pointer's too, since both stand for the same
  // mouse press.
  Input::SetPointerOverUI(0, false);
  EXPECT_FALSE(Input::IsPointerOverUI());

  // Finger 2 holds id 1 until frame 12. Finger 3 then gets id 1 on frame 13, because finger 1
  // still occupies id 0.
  script->TouchBegin(10, 1, {5, 5}).TouchBegin(10, 2, {6, 6}).TouchEnd(12, 2, {6, 6}).TouchBegin(13, 3, {7, 7});
  Step(10 - static_cast<int>(engine::Time::FrameCount()));
  Input::SetPointerOverUI(1, true);
  EXPECT_FALSE(Input::IsPointerOverUI(0));
  EXPECT_TRUE(Input::IsPointerOverUI(1));
  EXPECT_FALSE(Input::IsPointerOverUI(7));  // no such touch
  Step(3);
  ASSERT_NE(Input::FindTouch(1), nullptr);
  EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
  EXPECT_FALSE(Input::IsPointerOverUI(1)) << "a new touch never inherits an old one's answer";
}

// SDL_Event is a union, so the member matching the type is the one filled in. Passing
// SDL_TOUCH_MOUSEID as which marks the event as SDL's mouse copy of a touch; button is ignored for
// motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// x and y are fractions of the window, not pixels. SDL_MOUSE_TOUCHID as device marks a finger that
// SDL made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// w and h matter for size changes; a focus event leaves them at 0.
SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// A non-zero repeat marks the key-down events SDL sends while a key stays pressed.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, SdlEventsBecomeTheSameInput) {
  Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 30, 40));
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, 0, SDL_BUTTON_RIGHT));  // not the pointer
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 31, 41));
  Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
  Step();
  EXPECT_EQ(Edges(), "DH");
  EXPECT_EQ(Input::PointerPosition(), vec2(31, 41));
  EXPECT_TRUE(Input::KeyDown(SDLK_LEFT));

  // The left arrow gets no key-up event in this test, so it stays held until focus is lost.
  Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT, 1));
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 35, 45));
  Step();
  EXPECT_FALSE(Input::KeyDown(SDLK_LEFT));
  EXPECT_TRUE(Input::KeyHeld(SDLK_LEFT));
  EXPECT_EQ(Edges(), "U");

  // Fingers come as 0..1 of the window and are scaled by the size in effect when applied;
  // SDL's mouse copies of them are dropped.
  Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1000));
  // The resize queued just before applies first, so this lands at 0.5 * 600 = 300 and 0.25 * 1000
  // = 250.
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 300, 250, SDL_TOUCH_MOUSEID));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // made up from a mouse
  Step();
  EXPECT_EQ(Input::ScreenWidth(), 600);
  EXPECT_EQ(Input::ScreenHeight(), 1000);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, vec2(300, 250));
  EXPECT_EQ(Edges(), "DH");

  Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.25f));
  Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 999, 999, SDL_TOUCH_MOUSEID));
  Step();
  // 0.6 * 600, compared with float tolerance because 0.6f is not exact. The mouse copy at 999 must
  // not show.
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 360.f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

  // Losing focus lets go of everything, so nothing stays held while the user is elsewhere.
  Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Step();
  EXPECT_EQ(Touches(), "0:C");
  EXPECT_EQ(Edges(), "U");
  EXPECT_TRUE(Input::KeyUp(SDLK_LEFT));
  Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));  // minimised
  Step();
  EXPECT_EQ(Input::ScreenWidth(), 600);
  EXPECT_EQ(Touches(), "-");
}

TEST_F(InputTest, InstallIsIdempotentAndScreenFactsHaveDefaults) {
  // The fixture has already installed the system, so further calls return that one and its single
  // source stays.
  EXPECT_EQ(engine::InputSystem::Install(scene), engine::InputSystem::Install(scene));
  EXPECT_EQ(engine::InputSystem::Install(scene)->SourceCount(), 1u);
  EXPECT_EQ(Input::ScreenDpi(), 96.f);
  Input::SetScreenDpi(326.f);
  EXPECT_EQ(Input::ScreenDpi(), 326.f);
  Input::SetScreenDpi(0.f);  // nonsense from a platform keeps the last answer
  EXPECT_EQ(Input::ScreenDpi(), 326.f);
  Input::SetScreenSize(720, 1280);
  EXPECT_EQ(Input::ScreenWidth(), 720);
}

TEST_F(InputTest, AnActionForAPastFrameGoesOutWithTheNextFrame) {
  Step(5);
  // Frame 2 has passed by frame 5, so the press is delivered on frame 6 instead of being lost.
  script->Press(2, {9, 9});
  Step();
  EXPECT_EQ(Edges(), "DH");
}

// Each row: a script, then the pointer edges and touches of frames 1 to 5.
TEST_F(InputTest, EdgeOrderOfCancelsFocusLossAndDoublePresses) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to plain function pointers.
    void (*build)(engine::ScriptedInput&);
    const char* edges[5];
    const char* touches[5];
  };
  const Case cases[] = {
      {"two presses in one frame are one press",
       [](engine::ScriptedInput& s) { s.Press(2, {1, 1}).Press(2, {2, 2}).Release(4); },
       {"-", "DH", "H", "U", "-"},
       {"-", "0:B", "0:S", "0:E", "-"}},
      {"a touch begun and cancelled in one frame still begins",
       [](engine::ScriptedInput& s) { s.TouchBegin(2, 7, {5, 5}).TouchCancel(2, 7); },
       {"-", "DH", "U", "-", "-"},
       {"-", "0:B", "0:C", "-", "-"}},
      {"a held finger that moves is Moved for one frame",
       [](engine::ScriptedInput& s) { s.TouchBegin(2, 3, {5, 5}).TouchMove(3, 3, {6, 6}); },
       {"-", "DH", "H", "H", "H"},
       {"-", "0:B", "0:M", "0:S", "0:S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row counts from frame 1 again. Without the clock reset, a later row's frame 2 would
    // already be past and its actions would go out a frame early.
    Input::Reset();
    engine::Time::Reset();
    script->Clear();
    c.build(*script);
    for (int frame = 1; frame <= 5; ++frame) {
      Step();
      SCOPED_TRACE(frame);
      EXPECT_EQ(Edges(), c.edges[frame - 1]);
      EXPECT_EQ(Touches(), c.touches[frame - 1]);
    }
  }
}

TEST_F(InputTest, FocusLostEndsEverythingHeldWithOneFrameOfEdges) {
  script->Press(2, {4, 4}).KeyPress(2, SDLK_SPACE);
  Step(2);
  EXPECT_EQ(Edges(), "DH");
  engine::InputEvent lost;
  lost.type = engine::InputEvent::Type::FocusLost;
  // Queued as the engine's own event, without going through SDL. The mouse's touch ends as
  // cancelled, not as a normal end.
  Input::Queue(lost);
  Step(1);
  EXPECT_EQ(Edges(), "U");
  EXPECT_TRUE(Input::KeyUp(SDLK_SPACE));
  EXPECT_FALSE(Input::KeyHeld(SDLK_SPACE));
  EXPECT_EQ(Touches(), "0:C");
  Step(1);
  EXPECT_EQ(Edges(), "-");
  EXPECT_EQ(Touches(), "-");
}

TEST_F(InputTest, AScriptStartedAgainAfterAClockResetPlaysFromItsFirstFrame) {
  script->Tap(2, {3, 3});
  Step(4);
  ASSERT_TRUE(script->Finished());
  engine::Time::Reset();
  script->Clear();
  script->Tap(2, {8, 8});
  Step(1);
  // Nothing on frame 1 shows that the new tap was not taken as overdue from the earlier run, which
  // had reached frame 4.
  EXPECT_EQ(Edges(), "-");
  Step(1);
  EXPECT_EQ(Edges(), "DH");
  EXPECT_EQ(Input::PointerPosition(), vec2(8, 8));
  Step(1);
  EXPECT_EQ(Edges(), "U");
}

// A recorder sees every event as it is queued, from SDL and from scripts alike; a bot's run keeps
// only the window's size from SDL, and a replay takes nothing from it.
TEST_F(InputTest, TheQueueTapSeesEveryEventAndDeviceEventsCanBeLeftOut) {
  std::vector<engine::InputEvent::Type> seen;
  Input::SetQueueTap([&](const engine::InputEvent& e) { seen.push_back(e.type); });
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 31, 41));
  // The SDL press is queued at once and the script's move during the Step, which gives the order
  // the tap records.
  script->MoveTo(engine::Time::FrameCount() + 1, {50.f, 60.f});
  Step();
  using T = engine::InputEvent::Type;
  EXPECT_EQ(seen, (std::vector<T>{T::PointerPress, T::PointerMove}));
  EXPECT_EQ(Edges(), "DH");

  // Filtered events are dropped before the queue, so the tap does not see them either.
  Input::SetDeviceEvents(Input::DeviceEvents::ScreenSizeOnly);
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 35, 45));
  Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
  Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1000));
  Step();
  EXPECT_EQ(Edges(), "H");  // the device's release is left out
  EXPECT_FALSE(Input::KeyDown(SDLK_LEFT));
  EXPECT_EQ(Input::ScreenWidth(), 600);

  Input::SetDeviceEvents(Input::DeviceEvents::None);
  Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 700, 1100));
  Step();
  EXPECT_EQ(Input::ScreenWidth(), 600);
  EXPECT_EQ(seen.size(), 3u);  // the press, the script's move and the first resize

  // The tap refers to the local list seen, so it must be removed before the test body ends.
  Input::SetQueueTap({});
  Input::SetDeviceEvents(Input::DeviceEvents::All);
  // The button has been held since the first press, because the earlier release was filtered out.
  // This one gets through and ends it.
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 35, 45));
  Step();
  EXPECT_EQ(Edges(), "U");
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
