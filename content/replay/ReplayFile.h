#pragma once
// ReplayFile: a recorded run (its build, seed, starting level, each frame's step, every input event
// and a game-state hash every 60 frames), and its text format, documented in README.md beside this.
//
// ReadReplay never throws and never trusts the file: any line it cannot read fails the whole file
// with "line N: why". A replay of another build reads fine (so the caller can name both versions)
// and is refused by the caller.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace content::replay {

inline constexpr int kFormat = 1;
inline constexpr long long kHashInterval = 60;  // frames between two state checks
inline constexpr std::size_t kMaxReplayBytes = std::size_t{256} << 20;

struct Replay {
  struct Step {
    long long frame = 0;  // the step holds from this frame until the next change
    float seconds = 0.f;
  };
  struct Event {
    long long frame = 0;  // queued before the game read its input in this frame
    engine::InputEvent event;
  };
  struct Check {
    long long frame = 0;  // the state at the start of this frame, before its input
    std::uint64_t hash = 0;
  };

  std::string version;
  std::uint64_t seed = 1;
  int level = 1;  // the readable level number the run started at
  int screenWidth = 540, screenHeight = 960;  // window pixels, as the input positions are
  float screenDpi = 96.f;  // a drag's length in inches steers, so the dots per inch count too
  long long frames = 0;
  std::vector<Step> steps;    // frames rising
  std::vector<Event> events;  // frames rising, in queue order within a frame
  std::vector<Check> checks;  // frames rising
};

// "" when written; else why not.
std::string WriteReplay(const std::filesystem::path& file, const Replay& replay);
// False with `error` set when the file cannot be read or is damaged.
bool ReadReplay(const std::filesystem::path& file, Replay& replay, std::string& error);

}  // namespace content::replay
