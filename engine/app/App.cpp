#include "engine/app/App.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_quit = false;
}

void App::Quit() { g_quit = true; }

std::string RunSummary::SummaryLine(RunMode mode) const {
  const char* name = mode == RunMode::Headless ? "headless" : (mode == RunMode::Offscreen ? "offscreen" : "window");
  const double wallMs = wallSeconds * 1000.0;
  char speed[48];
  if (wallSeconds > 0.0)
    std::snprintf(speed, sizeof speed, "%.1fx real time", simulatedSeconds / wallSeconds);
  else
    std::snprintf(speed, sizeof speed, "too fast to time");
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s run: %lld frames, %.2f s simulated, %.1f ms wall time, %s", name, frames,
                simulatedSeconds, wallMs, speed);
  return buf;
}

RunSummary App::Run(Scene& scene) {
  RunSummary summary;
  g_quit = false;
  scene.MakeCurrent();
  const auto start = std::chrono::steady_clock::now();
  const double clockAtStart = Time::UnscaledTime();
  while (!g_quit && (options_.frames < 0 || summary.frames < options_.frames)) {
    if (!platform_.PumpEvents()) break;
    const float delta = platform_.FrameDelta();
    if (platform_.Paused()) continue;
    scene.Step(delta);
    ++summary.frames;
    // A quit asked for during this frame makes it the last one, so "the last frame" is still captured.
    const bool lastFrame = (options_.frames >= 0 && summary.frames == options_.frames) || g_quit;
    const bool shotFrame = options_.screenshotFrame > 0 ? summary.frames == options_.screenshotFrame : lastFrame;
    if (options_.screenshot && shotFrame && !summary.screenshotWritten) {
      if (platform_.SaveScreenshot(*options_.screenshot)) {
        summary.screenshotWritten = true;
        LogInfo(Str("screenshot written to ", options_.screenshot->string()));
      } else {
        LogError(Str("could not write screenshot ", options_.screenshot->string(),
                     platform_.HasGraphics() ? "" : " (a headless run renders nothing: use --offscreen)"));
      }
    }
    platform_.Present();
  }
  if (options_.screenshot && !summary.screenshotWritten && options_.screenshotFrame > summary.frames)
    LogError(Str("no screenshot written: frame ", options_.screenshotFrame, " was never reached (the run ended after ",
                 summary.frames, " frames)"));
  else if (options_.screenshot && !summary.screenshotWritten && summary.frames == 0)
    LogError("no screenshot written: the run ended before its first frame");
  summary.simulatedSeconds = Time::UnscaledTime() - clockAtStart;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return summary;
}

}  // namespace engine
