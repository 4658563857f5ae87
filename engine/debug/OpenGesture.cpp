#include "engine/debug/OpenGesture.h"

#include <algorithm>

namespace engine::debug {

bool OpenGesture::InCorner(float x, float y, float screenWidth, float screenHeight) {
  const float side = std::max(kMinCornerPx, kCornerShare * std::min(screenWidth, screenHeight));
  return x >= 0.f && y >= 0.f && x < side && y < side;
}

bool OpenGesture::Feed(double time, bool pointerHeld, float x, float y, float screenWidth, float screenHeight) {
  const bool pressed = pointerHeld && !wasHeld_;
  wasHeld_ = pointerHeld;
  if (!pressed) return false;
  if (!InCorner(x, y, screenWidth, screenHeight)) {
    count_ = 0;
    return false;
  }
  // Keep the last kTaps presses; the gesture is the newest kTaps of them fitting in the window.
  if (count_ == kTaps) {
    std::copy(taps_ + 1, taps_ + kTaps, taps_);
    --count_;
  }
  taps_[count_++] = time;
  if (count_ == kTaps && time - taps_[0] <= kWindow) {
    count_ = 0;
    return true;
  }
  return false;
}

void OpenGesture::Reset() { count_ = 0; }

}  // namespace engine::debug
