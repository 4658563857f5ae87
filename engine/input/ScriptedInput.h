#pragma once
// ScriptedInput: timed pointer, touch and key actions for tests and the bot, fed into the same
// queue as SDL's events, so a headless run with the same script plays the same, frame for frame.
//
// Frames are Time::FrameCount() values (the first frame after Time::Reset() is 1). An action is
// queued at the start of its frame and is seen in that frame. Actions of one frame keep the order
// in which they were added; an action added for a frame already past is queued at the next Feed.
// Positions are window pixels (origin top-left, y down). Each builder returns the script, so
// actions chain.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  ScriptedInput& Press(long long frame, glm::vec2 at);
  ScriptedInput& MoveTo(long long frame, glm::vec2 to);
  ScriptedInput& Release(long long frame);  // where the pointer is
  ScriptedInput& Release(long long frame, glm::vec2 at);
  // Press in `frame`, release in the next.
  ScriptedInput& Tap(long long frame, glm::vec2 at);
  // Press at `from` in `frame`, then in each of the next `frames` frames move a step of
  // (to - from) / frames, reaching `to` in frame + frames; release in the frame after, so a reader
  // that only counts movement while held sees all of it.
  ScriptedInput& Drag(long long frame, glm::vec2 from, glm::vec2 to, int frames);

  // Fingers, by any id the script likes (Input gives them their small ids).
  ScriptedInput& TouchBegin(long long frame, int finger, glm::vec2 at);
  ScriptedInput& TouchMove(long long frame, int finger, glm::vec2 to);
  ScriptedInput& TouchEnd(long long frame, int finger, glm::vec2 at);
  ScriptedInput& TouchCancel(long long frame, int finger);

  ScriptedInput& KeyPress(long long frame, int sdlKeycode);
  ScriptedInput& KeyRelease(long long frame, int sdlKeycode);
  ScriptedInput& KeyTap(long long frame, int sdlKeycode);  // press in `frame`, release in the next

  void Feed(long long frame) override;
  bool Finished() const { return next_ >= actions_.size(); }
  long long LastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }
  void Clear();

 private:
  struct Action {
    long long frame;
    InputEvent event;
  };
  ScriptedInput& Add(long long frame, const InputEvent& event);

  std::vector<Action> actions_;  // sorted by frame; equal frames in insertion order
  std::size_t next_ = 0;         // the first action not yet queued
};

}  // namespace engine
