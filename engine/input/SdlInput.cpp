// Turns SDL's events into queued input events (Input::HandleSdlEvent).
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

InputEvent Pointer(InputEvent::Type type, int x, int y) {
  InputEvent e;
  e.type = type;
  e.position = {static_cast<float>(x), static_cast<float>(y)};
  return e;
}

InputEvent Finger(InputEvent::Type type, const SDL_TouchFingerEvent& f) {
  InputEvent e;
  e.type = type;
  e.position = {f.x, f.y};
  e.normalized = true;
  // Finger ids are unique per touch device only; two devices keep theirs apart.
  e.finger = static_cast<std::int64_t>(f.fingerId) ^ (static_cast<std::int64_t>(f.touchId) << 32);
  return e;
}

InputEvent Key(InputEvent::Type type, SDL_Keycode key) {
  InputEvent e;
  e.type = type;
  e.key = static_cast<int>(key);
  return e;
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event) {
  const DeviceEvents taken = DeviceEventsTaken();
  if (taken == DeviceEvents::None) return;
  if (taken == DeviceEvents::ScreenSizeOnly &&
      !(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    return;
  using T = InputEvent::Type;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL's copies of finger events would count every touch twice: fingers are read as fingers.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      Queue(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerPress : T::PointerRelease, event.button.x,
                    event.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      Queue(Pointer(T::PointerMove, event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Likewise the fingers SDL makes up from the mouse when asked to: the mouse is read as the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Queue(Finger(event.type == SDL_FINGERDOWN ? T::TouchBegin
                   : event.type == SDL_FINGERUP ? T::TouchEnd
                                                : T::TouchMove,
                   event.tfinger));
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) Queue(Key(T::KeyPress, event.key.keysym.sym));
      return;
    case SDL_KEYUP:
      Queue(Key(T::KeyRelease, event.key.keysym.sym));
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        InputEvent e;
        e.type = T::ScreenSize;
        e.width = event.window.data1;
        e.height = event.window.data2;
        Queue(e);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        InputEvent e;
        e.type = T::FocusLost;
        Queue(e);
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
