/*
 * Folds each frame into running totals and maxima, so memory use stays constant however long the
 * run is, and builds text only when Lines is called. Each maximum is stored with the number of the
 * frame that set it.
 */
#include "engine/debug/FrameReport.h"

#include <cstdio>

namespace engine::debug {

void FrameReport::AddFrame(double seconds, int drawCalls, int triangles, std::uint64_t allocations) {
  ++frames_;
  totalSeconds_ += seconds;
  // The frames_ == 1 test records the first frame even when it cost 0 seconds, which would not
  // beat the initial 0 and would leave the report naming frame 0.
  if (seconds > worstSeconds_ || frames_ == 1) {
    worstSeconds_ = seconds;
    worstFrame_ = frames_;
  }
  // Starting from -1 lets a first frame with 0 draw calls win without a special case.
  if (drawCalls > busiestDrawCalls_) {
    busiestDrawCalls_ = drawCalls;
    busiestTriangles_ = triangles;
    busiestFrame_ = frames_;
  }
  totalAllocations_ += allocations;
  if (allocations > worstAllocations_ || frames_ == 1) {
    worstAllocations_ = allocations;
    worstAllocationsFrame_ = frames_;
  }
}

std::vector<std::string> FrameReport::Lines(bool allocationsCounted) const {
  std::vector<std::string> out;
  char buf[200];
  if (frames_ == 0) {
    out.emplace_back("frame report: no frames ran");
    return out;
  }
  const double n = static_cast<double>(frames_);
  std::snprintf(buf, sizeof buf, "frame cost: mean %.3f ms, worst %.3f ms (frame %lld)", totalSeconds_ * 1000.0 / n,
                worstSeconds_ * 1000.0, worstFrame_);
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "busiest frame: %d draw calls, %d triangles (frame %lld)", busiestDrawCalls_,
                busiestTriangles_, busiestFrame_);
  out.emplace_back(buf);
  if (allocationsCounted) {
    std::snprintf(buf, sizeof buf, "heap allocations: %.2f per frame, worst %llu (frame %lld)",
                  static_cast<double>(totalAllocations_) / n, static_cast<unsigned long long>(worstAllocations_),
                  worstAllocationsFrame_);
    out.emplace_back(buf);
  } else {
    out.emplace_back("heap allocations: not counted in this program");
  }
  return out;
}

}  // namespace engine::debug
