#pragma once
// App: runs the frame loop of one scene on one platform until the frame limit or a quit.
//
// Each frame: platform events, Scene::Step (input, physics, updates, tweens, timers, after-updates,
// destruction, render), the screenshot if this is its frame, then Present.
#include <chrono>
#include <functional>
#include <string>

#include "engine/app/Platform.h"
#include "engine/debug/FrameReport.h"
#include "engine/scene/Scene.h"

namespace engine {

struct RunSummary {
  long long frames = 0;
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  bool screenshotWritten = false;
  debug::FrameReport report;  // each frame's cost, draw calls and allocations (--stats)
  // The one line a run ends with: "headless run: 600 frames, 10.00 s simulated, 412.3 ms wall time,
  // 24.3x real time". Every report of a run (the headless summary, --stats) starts with it.
  std::string SummaryLine(RunMode mode) const;
};

class App {
 public:
  App(Platform& platform, const AppOptions& options) : platform_(platform), options_(options) {}
  RunSummary Run(Scene& scene);
  // Replaces the platform's frame step (a replay steps as its recording did); gets the platform's.
  void SetFrameStep(std::function<float(float platformDelta)> step) { frameStep_ = std::move(step); }
  // Any component may ask the loop to stop after the current frame.
  static void Quit();

 private:
  std::string ScreenshotFailure() const;
  Platform& platform_;
  AppOptions options_;
  std::function<float(float)> frameStep_;
};

}  // namespace engine
