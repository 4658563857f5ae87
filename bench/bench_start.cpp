// bench_start: the game executable as a player starts it, in its own processes.
// Prints:
//   - cold start to the first interactive frame, headless and offscreen: from the start of the
//     process until it exits after its first frame (`--frames 1`: the frame in which input is read
//     is done), the median of several starts with their spread (goal offscreen: a median under 150 ms),
//   - an offscreen play of level 1 (a tap in the menu, then the level): frames per second from the
//     mean frame cost and from the wall time, the worst frame, and the process's peak resident
//     memory (goal: no frame over 33 ms).
// Usage: bench_start [GAME] [STARTS]. GAME by default the release game of this checkout
// (build/release, as ./play and ./check build it), else this build tree's. Figures only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchShared.h"
#include "bench/GameProcess.h"

namespace {

constexpr int kDefaultStarts = 7;
constexpr long long kTapFrame = 70;     // the menu is up a second after the start
constexpr long long kPlayFrames = 480;  // eight seconds of game: the menu, the level's build and its start

// The median and the spread (lowest, highest) of the cold starts of one mode, in milliseconds.
void ColdStarts(const std::filesystem::path& game, const std::string& mode, int starts) {
  std::vector<double> ms;
  std::string error;
  for (int i = 0; i < starts; ++i) {
    const bench::ProcessRun run = bench::TimeGame(game, {"--" + mode, "--frames", "1", "--stats"}, mode);
    if (!run.ok) {
      error = run.error;
      break;
    }
    ms.push_back(run.wallSeconds * 1000.0);
  }
  if (ms.empty()) {
    std::printf("  cold start %-9s not measured: %s\n", mode.c_str(), error.c_str());
    return;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  bench::Figure(("start." + mode + "_ms").c_str(), median);
  std::printf("  cold start %-9s median %.1f ms of %zu starts (%.1f .. %.1f ms)%s\n", mode.c_str(), median, ms.size(),
              ms.front(), ms.back(), mode == "offscreen" ? " (goal: median < 150 ms)" : "");
}

// Reads `frame cost: mean X ms, worst Y ms` from a --stats report.
bool FrameCost(const std::string& output, double& mean, double& worst) {
  const std::size_t at = output.find("frame cost: ");
  return at != std::string::npos && std::sscanf(output.c_str() + at, "frame cost: mean %lf ms, worst %lf ms", &mean, &worst) == 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path game = argc > 1 ? std::filesystem::path(argv[1]) : bench::DefaultGame();
  const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultStarts;
  std::printf("bench_start: %s\n", game.c_str());
  ColdStarts(game, "headless", starts);
  ColdStarts(game, "offscreen", starts);

  const bench::ProcessRun play = bench::TimeGame(
      game, {"--offscreen", "--frames", std::to_string(kPlayFrames), "--script-tap", std::to_string(kTapFrame), "--stats"},
      "offscreen");
  double mean = 0.0, worst = 0.0;
  if (!play.ok || !FrameCost(play.output, mean, worst) || mean <= 0.0) {
    std::printf("  offscreen play     not measured: %s\n", play.ok ? "no frame cost in the report" : play.error.c_str());
    return 0;
  }
  bench::Figure("offscreen.frame_ms", mean);
  bench::Figure("offscreen.fps", 1000.0 / mean);
  bench::Figure("offscreen.worst_ms", worst);
  bench::Figure("offscreen.peak_mb", static_cast<double>(play.peakKilobytes) / 1024.0);
  std::printf("  offscreen play     %lld frames (a tap in frame %lld): mean frame %.2f ms = %.0f frames per second, "
              "%.0f by the wall clock; worst frame %.1f ms (goal: none over 33 ms)\n",
              play.frames, kTapFrame, mean, 1000.0 / mean, static_cast<double>(play.frames) / play.wallSeconds, worst);
  std::printf("  peak memory        %.0f MB resident (the offscreen play)\n", static_cast<double>(play.peakKilobytes) / 1024.0);
  return 0;
}
