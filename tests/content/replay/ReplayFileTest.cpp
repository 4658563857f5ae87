// A replay file comes back exactly as written, and a damaged one is refused with the line and the
// reason, never read in part.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/replay/ReplayFile.h"
#include "tests/support/SceneFixture.h"

namespace {

using content::replay::Replay;

std::string HeaderLines() { return "deflect-runner replay 1\nversion 1.2.3\nseed 42\nlevel 4\nscreen 540 960 0x1.8p+6\nframes 200\n"; }

TEST(ReplayFile, WhatIsWrittenIsReadBackBitForBit) {
  testing_support::TempDir temp;
  Replay replay;
  replay.version = "1.2.3";
  // The largest unsigned 64-bit value, 2^64 - 1: reading it through a signed integer or a double
  // would not give it back.
  replay.seed = 18446744073709551615ull;
  replay.level = 4;
  replay.frames = 200;
  replay.screenDpi = 141.3f;
  // Neither 1/60 nor 0.0173 has a finite binary form, so text with too few digits would come back
  // as a different float.
  replay.steps = {{1, 1.f / 60.f}, {5, 0.0173f}};
  engine::InputEvent press;
  press.type = engine::InputEvent::Type::TouchBegin;
  press.position = {270.33333f, 0.1f};
  press.finger = -3;  // a source may number its fingers as it likes
  engine::InputEvent key;
  key.type = engine::InputEvent::Type::KeyPress;
  // Beyond 2^24, where a float no longer holds every integer: passing through one would change
  // this key.
  key.key = 1073741882;
  key.hasPosition = false;
  // Both events fall on frame 3: equal frames are allowed, and the press must still come back
  // before the key.
  replay.events = {{3, press}, {3, key}};
  // The first hash has its top bit set, so it does not fit a signed 64-bit integer.
  replay.checks = {{60, 0xfedcba9876543210ull}, {120, 1}};
  // An empty string means the write succeeded; otherwise it carries the reason.
  ASSERT_EQ(content::replay::WriteReplay(temp.path() / "r", replay), "");

  Replay back;
  std::string error;
  ASSERT_TRUE(content::replay::ReadReplay(temp.path() / "r", back, error)) << error;
  EXPECT_EQ(back.version, replay.version);
  EXPECT_EQ(back.seed, replay.seed);
  EXPECT_EQ(back.level, 4);
  EXPECT_EQ(back.screenDpi, replay.screenDpi);
  // The sizes are asserted, not just expected, because the lines after them index into the
  // vectors.
  ASSERT_EQ(back.steps.size(), 2u);
  // Compared with EXPECT_EQ rather than EXPECT_FLOAT_EQ, which would let a difference of a few
  // last bits pass.
  EXPECT_EQ(back.steps[1].seconds, 0.0173f);
  ASSERT_EQ(back.events.size(), 2u);
  EXPECT_EQ(back.events[0].event.type, engine::InputEvent::Type::TouchBegin);
  EXPECT_EQ(back.events[0].event.position, press.position);
  EXPECT_EQ(back.events[0].event.finger, -3);
  EXPECT_EQ(back.events[1].event.key, key.key);
  EXPECT_FALSE(back.events[1].event.hasPosition);
  ASSERT_EQ(back.checks.size(), 2u);
  EXPECT_EQ(back.checks[0].hash, 0xfedcba9876543210ull);
}

TEST(ReplayFile, ADamagedFileIsRefusedWithItsLineAndReason) {
  testing_support::TempDir temp;
  // Well formed in itself, at frame 3: it is refused only because it follows an event at frame 9.
  const std::string event = "event 3 press 0x1p+8 0x1p+8 1 0 0 0 0 0\n";
  const struct {
    const char* what;
    std::string text;
    // Only a part of the message, looked up with find, so a case may give just its opening words.
    const char* error;
  } cases[] = {
      {"empty", "", "is not a replay of format 1"},
      {"another format", "deflect-runner replay 2\n", "is not a replay of format 1"},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not a replay of format 1"},
      {"cut inside an event", HeaderLines() + "event 3 press 0x1p+8", "line 7: an event needs a frame, a kind and ten values"},
      {"an unknown kind of event", HeaderLines() + "event 3 pinch 0 0 1 0 0 0 0 0\n", "line 7: an event needs"},
      {"a position that is no number", HeaderLines() + "event 3 press nan 0 1 0 0 0 0 0\n", "line 7: an event needs"},
      {"a negative frame", HeaderLines() + "event -3 press 0 0 1 0 0 0 0 0\n", "line 7: an event needs"},
      {"events out of order", HeaderLines() + "event 9 press 0 0 1 0 0 0 0 0\n" + event, "line 8: events go back in time"},
      {"a step past a second", HeaderLines() + "step 1 5\n", "line 7: a step needs"},
      {"a hash that is not hexadecimal", HeaderLines() + "hash 60 xyz\n", "line 7: a hash needs"},
      {"an unknown entry", HeaderLines() + "teleport 5\n", "line 7: unknown entry 'teleport'"},
      {"a word too many", HeaderLines() + "seed 1 2\n", "line 7: more than a seed line holds"},
      {"an entry past the last frame", HeaderLines() + "hash 600 1\n", "an entry at frame 600 lies past the recorded 200"},
      {"no frame count", "deflect-runner replay 1\nversion 1\n", "the version or the frame count is missing"},
  };
  for (const auto& c : cases) {
    const auto file = temp.path() / "damaged";
    // Binary mode keeps the bytes as given, and truncation removes the previous case's text. The
    // temporary stream closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    Replay replay;
    // Fresh for each case, so a message left by the case before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(content::replay::ReadReplay(file, replay, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  Replay replay;
  std::string error;
  EXPECT_FALSE(content::replay::ReadReplay(temp.path() / "missing", replay, error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  // The folder itself exists, so it needs a reason of its own, apart from the one for a missing
  // file.
  EXPECT_FALSE(content::replay::ReadReplay(temp.path(), replay, error));
  EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

}  // namespace
