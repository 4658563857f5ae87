// bench_prefs: what one save costs the frame while something else keeps the disk busy.
// A loader thread writes and syncs 4 MB files in the same directory the whole time; the main thread
// saves one key per frame, 5,000 frames (the wallet, the level, settings), checkpoints every 500
// saves as the game does between levels, and reports the worst save, the 99.9th percentile and the
// worst checkpoint. The frame budget is 16.67 ms; a save should stay far below 2 ms.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Keeps the disk busy: 4 MB written and synced, over and over, until told to stop.
void LoadTheDisk(const std::filesystem::path& directory, const std::atomic<bool>& stop) {
  const std::vector<char> block(1 << 20, 'x');
  const std::string file = (directory / "load.bin").string();
  while (!stop) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    for (int i = 0; i < 4 && !stop; ++i)
      if (::write(fd, block.data(), block.size()) < 0) break;
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("bench_prefs: mkdtemp");
    return 1;
  }
  const std::filesystem::path directory = pattern;
  engine::Prefs prefs;
  if (!prefs.Open(directory / "prefs.sqlite3")) {
    std::fprintf(stderr, "bench_prefs: %s\n", prefs.LastError().c_str());
    return 1;
  }

  std::atomic<bool> stop{false};
  std::thread loader(LoadTheDisk, directory, std::cref(stop));
  constexpr int kSaves = 5000;
  constexpr int kSavesPerLevel = 500;
  std::vector<double> saves;
  saves.reserve(kSaves);
  double worstCheckpoint = 0.0;
  const char* keys[] = {"Money", "Level", "SoundOn", "BestDistance"};
  for (int i = 0; i < kSaves; ++i) {
    const auto start = Clock::now();
    prefs.SetInt(keys[i % 4], i);
    saves.push_back(Ms(Clock::now() - start));
    if ((i + 1) % kSavesPerLevel == 0) {
      const auto at = Clock::now();
      prefs.Checkpoint();
      worstCheckpoint = std::max(worstCheckpoint, Ms(Clock::now() - at));
    }
  }
  stop = true;
  loader.join();
  prefs.Close();
  std::filesystem::remove_all(directory);

  std::vector<double> sorted = saves;
  std::sort(sorted.begin(), sorted.end());
  const double mean = [&] {
    double sum = 0.0;
    for (double s : saves) sum += s;
    return sum / static_cast<double>(saves.size());
  }();
  int over = 0;
  for (double s : saves) over += s > 2.0;
  std::printf("prefs under disk load: %d saves over 2 ms\n", over);
  std::printf("prefs under disk load: %d saves, mean %.3f ms, 99.9%% %.3f ms, worst save %.3f ms\n", kSaves, mean,
              sorted[sorted.size() * 999 / 1000], sorted.back());
  std::printf("prefs under disk load: worst checkpoint between levels %.1f ms (outside gameplay frames)\n",
              worstCheckpoint);
  return 0;
}
