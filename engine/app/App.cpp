/*
 * Drives one scene frame by frame until a frame limit, a quit request or the platform's event pump
 * ends the run, then returns the totals. Each unpaused pass picks a time step, steps the scene,
 * saves a screenshot if due, presents, and adds the frame's cost to the summary's report. The quit
 * flag is shared by the whole process, so code holding no App can end the loop.
 */
#include "engine/app/App.h"

#include <cstdio>

#include "engine/core/AllocStats.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {
bool g_quit = false;
}

// Only sets the flag: the frame under way still finishes, and a request made before Run is lost
// because Run clears it.
void App::Quit() { g_quit = true; }

// Why SaveScreenshot said no, in the words a player can act on.
std::string App::ScreenshotFailure() const {
  if (!platform_.HasGraphics()) return " (a headless run renders nothing: use --offscreen)";
  const std::filesystem::path& file = *options_.screenshot;
  const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code ec;
  // The error_code overload returns false instead of throwing when the path cannot be examined.
  if (!std::filesystem::is_directory(directory, ec))
    return Str(": no such directory ", directory.string(), " (screenshots go only into an existing one)");
  return ": the write failed (is the disk full, or the file not writable?)";
}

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
  // Kept so the summary counts only this run's share of a clock that may not start at zero.
  const double clockAtStart = Time::UnscaledTime();
  bool wasPaused = false;
  // A negative limit means no limit; 0 runs no frame at all.
  while (!g_quit && (options_.frames < 0 || summary.frames < options_.frames)) {
    if (!platform_.PumpEvents()) break;
    const float platformDelta = platform_.FrameDelta();
    const bool paused = platform_.Paused();
    // The app may be killed while paused: the saves' log goes into the file now, off the play frames.
    if (paused && !wasPaused) Prefs::Main().Checkpoint();
    wasPaused = paused;
    // Paused passes skip the step, the frame count and Present, but still pump events, so the loop
    // can notice the resume.
    if (paused) continue;
    const float delta = frameStep_ ? frameStep_(platformDelta) : platformDelta;
    const auto frameStart = std::chrono::steady_clock::now();
    const std::uint64_t allocationsBefore = alloc::Allocations();
    scene.Step(delta);
    ++summary.frames;
    // A quit asked for during this frame makes it the last one, so "the last frame" is still captured.
    const bool lastFrame = (options_.frames >= 0 && summary.frames == options_.frames) || g_quit;
    // Without a chosen frame the last one is shot: with a limit of 600, frame 600, or frame 42 if
    // Quit is called during it.
    const bool shotFrame = options_.screenshotFrame > 0 ? summary.frames == options_.screenshotFrame : lastFrame;
    if (options_.screenshot && shotFrame && !summary.screenshotWritten) {
      if (platform_.SaveScreenshot(*options_.screenshot)) {
        summary.screenshotWritten = true;
        LogInfo(Str("screenshot written to ", options_.screenshot->string()));
      } else {
        LogError(Str("could not write screenshot ", options_.screenshot->string(), ScreenshotFailure()));
      }
    }
    platform_.Present();
    const Renderer::FrameStats drawn = Renderer::Current().LastFrameStats();
    // The cost covers step, screenshot and Present, but not event pumping.
    summary.report.AddFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                            drawn.drawCalls, drawn.triangles, alloc::Allocations() - allocationsBefore);
  }
  // A failed write was already logged in the loop, so only a frame never reached is reported here.
  if (options_.screenshot && !summary.screenshotWritten && options_.screenshotFrame > summary.frames)
    LogError(Str("no screenshot written: frame ", options_.screenshotFrame, " was never reached (the run ended after ",
                 summary.frames, " frames)"));
  else if (options_.screenshot && !summary.screenshotWritten && summary.frames == 0)
    LogError("no screenshot written: the run ended before its first frame");
  summary.simulatedSeconds = Time::UnscaledTime() - clockAtStart;
  // Wall time includes pauses, which lowers the reported speed.
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return summary;
}

}  // namespace engine
