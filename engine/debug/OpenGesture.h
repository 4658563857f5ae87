#pragma once
// OpenGesture: spots the console's touch gesture, three quick taps in the top-left corner.
//
// Feed it every frame with the time (unscaled seconds), whether the pointer is held, its position
// in window pixels (origin top-left) and the screen size. A tap is a press (held after not held).
// Feed returns true on the frame of the third press when all three landed in the corner and the
// first was at most kWindow seconds before the third. A press outside the corner starts over.
// The corner is a square of max(kMinCornerPx, kCornerShare * shorter screen side).
namespace engine::debug {

class OpenGesture {
 public:
  static constexpr double kWindow = 0.6;
  static constexpr float kCornerShare = 0.15f;
  static constexpr float kMinCornerPx = 64.f;
  static constexpr int kTaps = 3;

  bool Feed(double time, bool pointerHeld, float x, float y, float screenWidth, float screenHeight);
  void Reset();
  static bool InCorner(float x, float y, float screenWidth, float screenHeight);

 private:
  double taps_[kTaps] = {};
  int count_ = 0;
  bool wasHeld_ = false;
};

}  // namespace engine::debug
