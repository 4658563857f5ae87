#pragma once
// Time: the engine's clocks, read by everything, advanced once per frame by the loop.
//
// - DeltaTime / GameTime: the game clock, scaled by TimeScale (0 pauses it).
// - UnscaledDeltaTime / UnscaledTime: "real time" for the game. Headless runs advance it by the
//   fixed step, so nothing depends on the wall clock.
// - RealTimeSinceStart: the same unscaled clock since the last Reset.
// - FrameCount: frames begun since Reset.
// - TargetFrameRate: what the windowed loop aims for (default 60).
namespace engine {

namespace detail {
struct TimeState {
  float delta = 0.f;
  float unscaledDelta = 0.f;
  double gameTime = 0.0;
  double unscaledTime = 0.0;
  long long frame = 0;
  float timeScale = 1.f;
  int targetFrameRate = 60;
};
}  // namespace detail

class Time {
 public:
  static float DeltaTime() { return s_.delta; }
  static double GameTime() { return s_.gameTime; }
  static float UnscaledDeltaTime() { return s_.unscaledDelta; }
  static double UnscaledTime() { return s_.unscaledTime; }
  static double RealTimeSinceStart() { return s_.unscaledTime; }
  static long long FrameCount() { return s_.frame; }
  static float TimeScale() { return s_.timeScale; }
  // Negative and NaN scales stop the clock.
  static void SetTimeScale(float scale) { s_.timeScale = scale > 0.f ? scale : 0.f; }
  static int TargetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

  // Starts a frame that lasted `unscaledDelta` seconds of real time.
  static void BeginFrame(float unscaledDelta) {
    s_.unscaledDelta = unscaledDelta;
    s_.delta = unscaledDelta * s_.timeScale;
    s_.unscaledTime += unscaledDelta;
    s_.gameTime += s_.delta;
    ++s_.frame;
  }
  // Back to the state at start-up (tests, a new run).
  static void Reset() { s_ = detail::TimeState{}; }

 private:
  static inline detail::TimeState s_{};
};

}  // namespace engine
