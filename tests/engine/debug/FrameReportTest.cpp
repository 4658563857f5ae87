/*
 * Feeds hand-made frames to FrameReport and checks the exact lines it returns, including which
 * frame is named on a tie.
 */
#include "engine/debug/FrameReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::debug::FrameReport;
using Lines = std::vector<std::string>;

TEST(FrameReport, NamesTheWorstAndBusiestFramesAndTheMeans) {
  FrameReport report;
  report.AddFrame(0.002, 10, 500, 40);  // start-up: the most allocations
  report.AddFrame(0.004, 12, 900, 0);   // the slowest
  report.AddFrame(0.003, 12, 100, 2);   // as many draw calls as frame 2: the first one counts
  EXPECT_EQ(report.Frames(), 3);
  // Frames are numbered from 1. The mean cost is (2 + 4 + 3) / 3 = 3 ms and the mean allocations
  // are (40 + 0 + 2) / 3 = 14, start-up included.
  EXPECT_EQ(report.Lines(true), (Lines{"frame cost: mean 3.000 ms, worst 4.000 ms (frame 2)",
                                       "busiest frame: 12 draw calls, 900 triangles (frame 2)",
                                       "heap allocations: 14.00 per frame, worst 40 (frame 1)"}));
  EXPECT_EQ(report.Lines(false).back(), "heap allocations: not counted in this program");
}

TEST(FrameReport, SaysSoWhenNoFrameRan) {
  EXPECT_EQ(FrameReport().Lines(true), (Lines{"frame report: no frames ran"}));
}
