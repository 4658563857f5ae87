// The line a run ends with (the headless summary; --stats starts with it too).
#include "engine/app/App.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSummary, SaysFramesSimulatedTimeWallTimeInMsAndSpeed) {
  engine::RunSummary summary;
  summary.frames = 600;
  summary.simulatedSeconds = 10.0;
  summary.wallSeconds = 0.4123;
  EXPECT_EQ(summary.SummaryLine(engine::RunMode::Headless),
            "headless run: 600 frames, 10.00 s simulated, 412.3 ms wall time, 24.3x real time");
  summary.wallSeconds = 20.0;  // slower than real time
  EXPECT_EQ(summary.SummaryLine(engine::RunMode::Offscreen),
            "offscreen run: 600 frames, 10.00 s simulated, 20000.0 ms wall time, 0.5x real time");
  summary.wallSeconds = 0.0;
  EXPECT_EQ(summary.SummaryLine(engine::RunMode::Window),
            "window run: 600 frames, 10.00 s simulated, 0.0 ms wall time, too fast to time");
}

}  // namespace
