// Input's one state and how a frame's queue is applied to it. Sections: the state, frame start,
// conflicts (what must wait for the next frame), applying each event, the public reads.
#include "engine/input/Input.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// Bookkeeping around the Touch that readers get: the source's own finger id for matching later
// events, the position at frame start from which the delta is measured, and the UI's answer for
// this finger, which stays until it is set again or the touch is dropped.
struct TrackedTouch {
  std::int64_t finger = 0;
  Touch touch;
  glm::vec2 atFrameStart{0.f};
  bool overUI = false;
};

// Everything Input remembers sits in this one struct, so Reset can restore start-up by assigning a
// fresh State. A member added here is reset with the rest.
struct State {
  glm::vec2 pointer{0.f};
  glm::vec2 pointerAtFrameStart{0.f};
  glm::vec2 pointerDelta{0.f};
  bool held = false, down = false, up = false;
  std::optional<std::int64_t> pointerFinger;  // the finger driving the pointer, if any
  bool pointerOverUI = false;

  std::vector<TrackedTouch> fingers;  // real fingers in the order they went down
  std::optional<TrackedTouch> mouseTouch;
  // Rebuilt by FinishFrame as copies, so changes to fingers or mouseTouch after that are not seen
  // through GetTouch until the next frame.
  std::vector<Touch> visible;  // what GetTouch reads this frame
  bool multiTouch = true;

  std::vector<int> keysHeld, keysDown, keysUp;

  std::vector<InputEvent> queue;
  std::function<void(const InputEvent&)> queueTap;
  Input::DeviceEvents deviceEvents = Input::DeviceEvents::All;
  int width = 540, height = 960;
  float dpi = 96.f;
};

State& S() {
  static State state;
  return state;
}

bool Contains(const std::vector<int>& v, int key) { return std::find(v.begin(), v.end(), key) != v.end(); }

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

TrackedTouch* FindFinger(std::int64_t finger) {
  for (auto& t : S().fingers)
    if (t.finger == finger) return &t;
  return nullptr;
}

// Fingers that ended or were cancelled this frame are still in the list, so the phase decides and
// not the size.
bool AnyFingerDown() {
  for (const auto& t : S().fingers)
    if (!IsOver(t.touch.phase)) return true;
  return false;
}

// Tries ids upward from 0 until no entry has it. With ids 0 and 2 in the list the result is 1. A
// finger that ended this frame still holds its id, since its entry stays until the next
// StartFrame.
int FreeTouchId() {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const auto& t : S().fingers) used = used || t.touch.id == id;
    if (!used) return id;
  }
}

// Scaling uses the screen size at the moment the event is applied, so a ScreenSize event earlier
// in the queue already counts. At 540x960 a normalized (0.5, 0.25) becomes (270, 240).
glm::vec2 PositionOf(const InputEvent& e) {
  if (!e.normalized) return e.position;
  return {e.position.x * static_cast<float>(S().width), e.position.y * static_cast<float>(S().height)};
}

// --- frame start -------------------------------------------------------------------------------

void StartFrame() {
  State& s = S();
  s.down = s.up = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.pointerAtFrameStart = s.pointer;
  // Ended touches stayed in the list through the previous frame so that readers could see the
  // final phase. Dropping them here frees their ids.
  std::erase_if(s.fingers, [](const TrackedTouch& t) { return IsOver(t.touch.phase); });
  if (s.mouseTouch && IsOver(s.mouseTouch->touch.phase)) s.mouseTouch.reset();
  // Touches that live on begin the frame as Stationary, so Began lasts a single frame; MoveTouch
  // turns them to Moved if an event shifts them.
  auto settle = [](TrackedTouch& t) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.delta = glm::vec2(0.f);
    t.atFrameStart = t.touch.position;
  };
  for (auto& t : s.fingers) settle(t);
  if (s.mouseTouch) settle(*s.mouseTouch);
}

// --- conflicts ---------------------------------------------------------------------------------

// True when the finger event would move the pointer's button.
bool DrivesPointer(const InputEvent& e) {
  const State& s = S();
  if (e.type == InputEvent::Type::TouchBegin) return !s.held && !s.pointerFinger && (s.multiTouch || !AnyFingerDown());
  return s.pointerFinger && *s.pointerFinger == e.finger;
}

// An event that would undo an edge of this frame waits for the next one.
bool MustWait(const InputEvent& e) {
  const State& s = S();
  const bool pointerEdge = s.down || s.up;
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerPress:
    case T::PointerRelease:
      // One pointer edge per frame. Press, release, press queued together show as Down in the
      // first frame, Up in the second and Down in the third. While a finger owns the pointer
      // ApplyMouse ignores the mouse, so there is nothing to wait for.
      return !s.pointerFinger && pointerEdge;
    case T::TouchBegin: {
      const TrackedTouch* t = FindFinger(e.finger);
      // A finger that ended this frame still has its entry, and ApplyFinger would take a new begin
      // as a move of that finished touch. Waiting lets StartFrame remove the entry first.
      return (t && IsOver(t->touch.phase)) || (DrivesPointer(e) && pointerEdge);
    }
    case T::TouchEnd:
    case T::TouchCancel: {
      const TrackedTouch* t = FindFinger(e.finger);
      return t && t->touch.phase == TouchPhase::Began;
    }
    case T::KeyPress:
      return Contains(s.keysUp, e.key);
    case T::KeyRelease:
      return Contains(s.keysDown, e.key);
    case T::FocusLost:
      // Losing focus releases and cancels everything, which would overwrite a press, key or touch
      // that began this frame before anyone could read it.
      return s.down || !s.keysDown.empty() ||
             std::any_of(s.fingers.begin(), s.fingers.end(),
                         [](const TrackedTouch& t) { return t.touch.phase == TouchPhase::Began; });
    default:
      return false;
  }
}

// --- applying events ---------------------------------------------------------------------------

void MoveTouch(TrackedTouch& t, glm::vec2 to) {
  if (to == t.touch.position) return;
  t.touch.position = to;
  if (t.touch.phase == TouchPhase::Stationary) t.touch.phase = TouchPhase::Moved;
}

void EndTouch(TrackedTouch& t, glm::vec2 at, bool hasPosition, TouchPhase how) {
  if (hasPosition) t.touch.position = at;
  t.touch.phase = how;
}

void PressPointer(glm::vec2 at) {
  State& s = S();
  s.pointer = at;
  s.held = true;
  s.down = true;
}

void ReleasePointer(glm::vec2 at, bool hasPosition) {
  State& s = S();
  if (hasPosition) s.pointer = at;
  s.held = false;
  s.up = true;
}

void ApplyMouse(const InputEvent& e) {
  State& s = S();
  if (s.pointerFinger) return;  // a finger owns the pointer until it lifts
  const glm::vec2 at = PositionOf(e);
  switch (e.type) {
    case InputEvent::Type::PointerPress:
      if (s.held) return;
      PressPointer(at);
      // The mouse stands in as a touch only if no finger is down at the press. FinishFrame shows
      // this touch only while the finger list is empty.
      if (!AnyFingerDown())
        s.mouseTouch = TrackedTouch{0, Touch{0, at, glm::vec2(0.f), TouchPhase::Began, true}, at, false};
      break;
    case InputEvent::Type::PointerRelease:
      if (!s.held) return;
      ReleasePointer(at, e.hasPosition);
      // ReleasePointer has already settled the final position, with or without one in the event,
      // so the touch ends exactly where the pointer is.
      if (s.mouseTouch) EndTouch(*s.mouseTouch, s.pointer, true, TouchPhase::Ended);
      break;
    default:
      s.pointer = at;
      if (s.mouseTouch && !IsOver(s.mouseTouch->touch.phase)) MoveTouch(*s.mouseTouch, at);
      break;
  }
}

void ApplyFinger(const InputEvent& e) {
  State& s = S();
  const glm::vec2 at = PositionOf(e);
  // Must be worked out before the switch: PressPointer and the new list entry change the very
  // state that DrivesPointer reads.
  const bool drives = DrivesPointer(e);
  TrackedTouch* t = FindFinger(e.finger);
  switch (e.type) {
    case InputEvent::Type::TouchBegin:
      if (t) {  // a begin we already have: the source lost an end; take it as a move
        MoveTouch(*t, at);
        break;
      }
      // A finger refused here gets no entry, so its later moves and its end find nothing and are
      // ignored too.
      if (!s.multiTouch && AnyFingerDown()) return;
      s.fingers.push_back({e.finger, Touch{FreeTouchId(), at, glm::vec2(0.f), TouchPhase::Began, false}, at, false});
      if (drives) {
        s.pointerFinger = e.finger;
        PressPointer(at);
      }
      break;
    case InputEvent::Type::TouchMove:
      if (!t || IsOver(t->touch.phase)) return;
      MoveTouch(*t, at);
      if (drives) s.pointer = at;
      break;
    default:  // end or cancel
      if (!t || IsOver(t->touch.phase)) return;
      EndTouch(*t, at, e.hasPosition, e.type == InputEvent::Type::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled);
      if (drives) {
        // Uses the touch's position because EndTouch has already chosen between the event's
        // position and the last known one.
        ReleasePointer(t->touch.position, true);
        s.pointerFinger.reset();
      }
      break;
  }
}

void ApplyKey(const InputEvent& e) {
  State& s = S();
  if (e.type == InputEvent::Type::KeyPress) {
    if (Contains(s.keysHeld, e.key)) return;  // a repeat
    s.keysHeld.push_back(e.key);
    s.keysDown.push_back(e.key);
  } else if (Contains(s.keysHeld, e.key)) {
    std::erase(s.keysHeld, e.key);
    s.keysUp.push_back(e.key);
  }
}

// Works through the same edges as ordinary input: held keys appear in keysUp, a held pointer gives
// Up at its last position, and touches stay visible as Canceled for this frame.
void LoseFocus() {
  State& s = S();
  for (auto& t : s.fingers)
    if (!IsOver(t.touch.phase)) t.touch.phase = TouchPhase::Canceled;
  if (s.mouseTouch && !IsOver(s.mouseTouch->touch.phase)) s.mouseTouch->touch.phase = TouchPhase::Canceled;
  if (s.held) ReleasePointer(s.pointer, false);
  s.pointerFinger.reset();
  for (int key : s.keysHeld) s.keysUp.push_back(key);
  s.keysHeld.clear();
}

void Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerPress:
    case T::PointerRelease:
    case T::PointerMove:
      ApplyMouse(e);
      break;
    case T::TouchBegin:
    case T::TouchMove:
    case T::TouchEnd:
    case T::TouchCancel:
      ApplyFinger(e);
      break;
    case T::KeyPress:
    case T::KeyRelease:
      ApplyKey(e);
      break;
    case T::ScreenSize:
      Input::SetScreenSize(e.width, e.height);
      break;
    case T::FocusLost:
      LoseFocus();
      break;
  }
}

// Deltas are taken once, from frame start to the final position, so several moves in one frame add
// up. A touch from 10 to 14 to 20 reports 10, not 6.
void FinishFrame() {
  State& s = S();
  s.pointerDelta = s.pointer - s.pointerAtFrameStart;
  s.visible.clear();
  for (auto& t : s.fingers) {
    t.touch.delta = t.touch.position - t.atFrameStart;
    s.visible.push_back(t.touch);
  }
  if (s.visible.empty() && s.mouseTouch) {
    s.mouseTouch->touch.delta = s.mouseTouch->touch.position - s.mouseTouch->atFrameStart;
    s.visible.push_back(s.mouseTouch->touch);
  }
}

}  // namespace

// --- public ------------------------------------------------------------------------------------

void Input::BeginFrame() {
  State& s = S();
  StartFrame();
  // Stops at the first event that must wait and leaves everything behind it queued as well, even
  // plain moves, so events are never applied out of order.
  std::size_t applied = 0;
  while (applied < s.queue.size() && !MustWait(s.queue[applied])) Apply(s.queue[applied++]);
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
  FinishFrame();
}

// Also discards queued events, the queue tap and the device event choice.
void Input::Reset() { S() = State{}; }

void Input::Queue(const InputEvent& event) {
  S().queue.push_back(event);
  if (S().queueTap) S().queueTap(event);
}
void Input::SetQueueTap(std::function<void(const InputEvent&)> tap) { S().queueTap = std::move(tap); }
void Input::SetDeviceEvents(DeviceEvents which) { S().deviceEvents = which; }
Input::DeviceEvents Input::DeviceEventsTaken() { return S().deviceEvents; }
std::size_t Input::QueuedCount() { return S().queue.size(); }

glm::vec2 Input::PointerPosition() { return S().pointer; }
glm::vec2 Input::PointerDelta() { return S().pointerDelta; }
bool Input::PointerDown() { return S().down; }
bool Input::PointerHeld() { return S().held; }
bool Input::PointerUp() { return S().up; }

int Input::TouchCount() { return static_cast<int>(S().visible.size()); }

// The reference points into the visible list, which the next BeginFrame rebuilds; copy the touch
// to keep it longer. Past the assert, a bad index yields a default Touch.
const Touch& Input::GetTouch(int index) {
  static const Touch kNone{};
  DR_ASSERT(index >= 0 && index < TouchCount(), "touch index out of range");
  if (index < 0 || index >= TouchCount()) return kNone;
  return S().visible[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int id) {
  for (const Touch& t : S().visible)
    if (t.id == id) return &t;
  return nullptr;
}

// Consulted when a finger begins; touches already tracked are left alone.
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }

bool Input::KeyDown(int key) { return Contains(S().keysDown, key); }
bool Input::KeyHeld(int key) { return Contains(S().keysHeld, key); }
bool Input::KeyUp(int key) { return Contains(S().keysUp, key); }

float Input::ScreenDpi() { return S().dpi; }
void Input::SetScreenDpi(float dpi) {
  // Zero, negative and NaN values fail this test and leave the old dpi in place.
  if (dpi > 0.f) S().dpi = dpi;
}
int Input::ScreenWidth() { return S().width; }
int Input::ScreenHeight() { return S().height; }
void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;  // a minimised window reports 0x0; keep the last real size
  S().width = width;
  S().height = height;
}

// The frame start does not clear this answer; it holds until it is set again.
bool Input::IsPointerOverUI() { return S().pointerOverUI; }
void Input::SetPointerOverUI(bool over) { S().pointerOverUI = over; }

bool Input::IsPointerOverUI(int touchId) {
  const Touch* t = FindTouch(touchId);
  if (!t) return false;
  if (t->fromMouse) return S().pointerOverUI;
  for (const auto& f : S().fingers)
    if (f.touch.id == touchId) return f.overUI;
  return false;
}

// The mouse's touch shares the pointer's flag, so both overloads agree. Real fingers store theirs
// in the tracked entry, because the visible copies carry no such flag. An unknown id changes
// nothing.
void Input::SetPointerOverUI(int touchId, bool over) {
  const Touch* t = FindTouch(touchId);
  if (t && t->fromMouse) {
    S().pointerOverUI = over;
    return;
  }
  for (auto& f : S().fingers)
    if (f.touch.id == touchId) f.overUI = over;
}

}  // namespace engine
