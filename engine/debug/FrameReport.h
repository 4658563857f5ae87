#pragma once
// FrameReport: what a run's frames cost, for the report printed at exit (--stats).
//
// The loop adds one record per frame: its CPU cost (seconds from the start of the scene's step to
// the end of presenting it), its draw calls and triangles, and the heap allocations made during it.
// Lines() gives the report: mean and worst frame cost, draw calls and triangles of the busiest frame
// (most draw calls; the first of equals), heap allocations per frame (mean and worst), or a note
// when the program does not count allocations. Frame numbers count from 1.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::debug {

class FrameReport {
 public:
  void AddFrame(double seconds, int drawCalls, int triangles, std::uint64_t allocations);
  long long Frames() const { return frames_; }
  std::vector<std::string> Lines(bool allocationsCounted) const;

 private:
  long long frames_ = 0;
  double totalSeconds_ = 0.0;
  double worstSeconds_ = 0.0;
  long long worstFrame_ = 0;
  int busiestDrawCalls_ = -1;
  int busiestTriangles_ = 0;
  long long busiestFrame_ = 0;
  std::uint64_t totalAllocations_ = 0;
  std::uint64_t worstAllocations_ = 0;
  long long worstAllocationsFrame_ = 0;
};

}  // namespace engine::debug
