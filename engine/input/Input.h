#pragma once
// Input: the frame's pointer, touches, keys and screen facts, read by everything (like Time).
//
// Sources (SDL events through HandleSdlEvent, a ScriptedInput, a bot) only Queue events. The
// InputSystem applies the queue at the start of each frame (BeginFrame), so every read within a
// frame agrees, and edges (PointerDown/Up, KeyDown/Up, touch Began/Ended) last exactly one frame.
// A press and its release queued for the same frame are spread over two frames: the press is seen
// (Down and Held) in this one, the release in the next, so no tap is ever missed.
//
// Coordinates are window pixels, origin top-left, y down (the renderer's world-to-screen uses the
// same). SDL gives finger positions as 0..1 of the window; they are scaled by the screen size.
//
// The pointer and the touches stand in for each other, so the game can read either:
// - the pointer is the left mouse button, or the first finger down while the mouse is up (SDL's own
//   touch-made mouse events are dropped, so one finger never counts twice);
// - the touches are the real fingers; while no finger is down, the held mouse button is touch 0.
// Finger ids are small numbers: the lowest id free when the finger went down.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  bool fromMouse = false;  // the mouse standing in as touch 0
};

// One queued happening, as a source reports it.
struct InputEvent {
  enum class Type {
    PointerPress,
    PointerRelease,
    PointerMove,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    KeyPress,
    KeyRelease,
    ScreenSize,
    FocusLost,  // ends every press and cancels every touch, so nothing stays held behind the user's back
  };
  Type type = Type::PointerMove;
  glm::vec2 position{0.f};
  bool hasPosition = true;    // a release without one keeps the last position
  bool normalized = false;    // position is 0..1 of the screen (SDL fingers)
  std::int64_t finger = 0;    // touch events: the source's own finger id
  int key = 0;                // key events: the SDL keycode
  int width = 0, height = 0;  // ScreenSize
};

class Input {
 public:
  static glm::vec2 PointerPosition();
  static glm::vec2 PointerDelta();  // movement since the previous frame
  static bool PointerDown();        // pressed this frame
  static bool PointerHeld();
  static bool PointerUp();  // released this frame

  static int TouchCount();
  static const Touch& GetTouch(int index);  // 0 <= index < TouchCount(), in the order fingers went down
  static const Touch* FindTouch(int id);    // null when no touch has that id this frame
  // Off: only the first finger is seen until it lifts (the game plays with one finger).
  static void SetMultiTouchEnabled(bool enabled);
  static bool MultiTouchEnabled();

  static bool KeyDown(int sdlKeycode);  // pressed this frame (key repeats are not presses)
  static bool KeyHeld(int sdlKeycode);
  static bool KeyUp(int sdlKeycode);  // released this frame

  static float ScreenDpi();  // 96 until the platform knows better
  static void SetScreenDpi(float dpi);
  static int ScreenWidth();  // window size in pixels; 540x960 until the platform sets it
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // The UI answers these each frame; the game asks before treating a press as its own.
  static bool IsPointerOverUI();
  static void SetPointerOverUI(bool over);
  static bool IsPointerOverUI(int touchId);  // for the mouse's touch 0 this is the pointer's answer
  static void SetPointerOverUI(int touchId, bool over);

  // Sources.
  static void HandleSdlEvent(const SDL_Event& event);
  static void Queue(const InputEvent& event);
  // Sees every event as it is queued, from any source, in queue order (a recorder). One at a time;
  // an empty function removes it.
  static void SetQueueTap(std::function<void(const InputEvent&)> tap);
  // Which of SDL's events reach the queue: all of them; only the window's size (a bot plays, and
  // the mouse over its window must not steer); none (a replay plays alone).
  enum class DeviceEvents { All, ScreenSizeOnly, None };
  static void SetDeviceEvents(DeviceEvents which);
  static DeviceEvents DeviceEventsTaken();
  static std::size_t QueuedCount();

  // Applies the queue for a new frame (the InputSystem calls it); then the reads above hold.
  static void BeginFrame();
  // Everything back to start-up (tests, a new run).
  static void Reset();
};

}  // namespace engine
