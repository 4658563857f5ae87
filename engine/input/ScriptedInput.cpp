/*
 * Keeps a list of input events ordered by frame and hands them to Input's queue as their frames
 * come up. The builder calls all end in Add, which finds each event's place, while Feed moves
 * next_ forward over those that are due. Entries before next_ have been queued and stay in the
 * list until Clear, so a script plays once and can still be extended while it runs.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {
namespace {

InputEvent Make(InputEvent::Type type, glm::vec2 at = glm::vec2(0.f), bool hasPosition = true) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.hasPosition = hasPosition;
  return e;
}

InputEvent MakeFinger(InputEvent::Type type, int finger, glm::vec2 at, bool hasPosition = true) {
  InputEvent e = Make(type, at, hasPosition);
  e.finger = finger;
  return e;
}

InputEvent MakeKey(InputEvent::Type type, int key) {
  InputEvent e = Make(type);
  e.key = key;
  return e;
}

}  // namespace

// upper_bound lands after entries of the same frame: adding frame 5 to 3, 5, 5, 8 puts it just
// before the 8.
ScriptedInput& ScriptedInput::Add(long long frame, const InputEvent& event) {
  auto at = std::upper_bound(actions_.begin(), actions_.end(), frame,
                             [](long long f, const Action& a) { return f < a.frame; });
  // Never behind what was already queued: a late action goes out with the next Feed.
  at = std::max(at, actions_.begin() + static_cast<std::ptrdiff_t>(next_));
  actions_.insert(at, Action{frame, event});
  return *this;
}

using T = InputEvent::Type;

ScriptedInput& ScriptedInput::Press(long long frame, glm::vec2 at) { return Add(frame, Make(T::PointerPress, at)); }
ScriptedInput& ScriptedInput::MoveTo(long long frame, glm::vec2 to) { return Add(frame, Make(T::PointerMove, to)); }
// Carries no position, so Input releases the pointer wherever the last move left it.
ScriptedInput& ScriptedInput::Release(long long frame) { return Add(frame, Make(T::PointerRelease, {}, false)); }
ScriptedInput& ScriptedInput::Release(long long frame, glm::vec2 at) { return Add(frame, Make(T::PointerRelease, at)); }
ScriptedInput& ScriptedInput::Tap(long long frame, glm::vec2 at) { return Press(frame, at).Release(frame + 1, at); }

ScriptedInput& ScriptedInput::Drag(long long frame, glm::vec2 from, glm::vec2 to, int frames) {
  // Zero or negative counts become one, which also keeps the division below valid.
  frames = std::max(frames, 1);
  Press(frame, from);
  // Dragging x from 0 to 30 over 3 frames from frame 10 presses at 10, moves to 10, 20 and 30 in
  // frames 11 to 13, and releases in 14. The last step uses `to` itself, so rounding cannot leave
  // it short.
  for (int k = 1; k <= frames; ++k)
    MoveTo(frame + k, k == frames ? to : from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
  return Release(frame + frames + 1);
}

ScriptedInput& ScriptedInput::TouchBegin(long long frame, int finger, glm::vec2 at) {
  return Add(frame, MakeFinger(T::TouchBegin, finger, at));
}
ScriptedInput& ScriptedInput::TouchMove(long long frame, int finger, glm::vec2 to) {
  return Add(frame, MakeFinger(T::TouchMove, finger, to));
}
ScriptedInput& ScriptedInput::TouchEnd(long long frame, int finger, glm::vec2 at) {
  return Add(frame, MakeFinger(T::TouchEnd, finger, at));
}
ScriptedInput& ScriptedInput::TouchCancel(long long frame, int finger) {
  return Add(frame, MakeFinger(T::TouchCancel, finger, {}, false));
}

ScriptedInput& ScriptedInput::KeyPress(long long frame, int key) { return Add(frame, MakeKey(T::KeyPress, key)); }
ScriptedInput& ScriptedInput::KeyRelease(long long frame, int key) { return Add(frame, MakeKey(T::KeyRelease, key)); }
ScriptedInput& ScriptedInput::KeyTap(long long frame, int key) {
  return KeyPress(frame, key).KeyRelease(frame + 1, key);
}

// Takes everything due up to this frame, not just its own, so actions of skipped frames still go
// out, in order.
void ScriptedInput::Feed(long long frame) {
  while (next_ < actions_.size() && actions_[next_].frame <= frame) Input::Queue(actions_[next_++].event);
}

void ScriptedInput::Clear() {
  actions_.clear();
  next_ = 0;
}

}  // namespace engine
