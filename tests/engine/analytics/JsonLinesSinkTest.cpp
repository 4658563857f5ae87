/*
 * Sends records to sinks that write real files and reads those files back as JSON, covering the
 * line format, rotation by size, failed writes and the process-wide sink. A failed write shows
 * only in the dropped count and the log, so those tests check both beside the file. The last test
 * swaps the process-wide sink and has to put the null one back before it ends.
 */
#include "engine/analytics/JsonLinesSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SceneFixture.h"

namespace {

// A broken or half-written line makes the parse throw and fails the test. A file that cannot be
// opened gives an empty list, so check the size before using front() or back().
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class JsonLinesSinkTest : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  testing_support::LogCapture log;
};

TEST_F(JsonLinesSinkTest, EachRecordIsOneJsonLineWithItsAdapterCallAndParameters) {
  // Nothing here creates "sub", so the sink has to make the folder itself.
  engine::JsonLinesSink sink(temp.path() / "sub" / "analytics.jsonl");
  sink.Record("Quomba", "LevelStarted", {{"level", 1}, {"parameters", {{"level_id", "1"}}}});
  sink.Record("Brixel", "Initialize", nlohmann::json());
  const auto lines = Lines(temp.path() / "sub" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["adapter"], "Quomba");
  EXPECT_EQ(lines[0]["call"], "LevelStarted");
  // The outer "parameters" is the line's own key, the inner one came in with the call.
  EXPECT_EQ(lines[0]["parameters"]["parameters"]["level_id"], "1");
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_TRUE(lines[0]["frame"].is_number_integer());
  // A null value was passed, yet the line carries an object.
  EXPECT_TRUE(lines[1]["parameters"].is_object());
}

TEST_F(JsonLinesSinkTest, TheFileRotatesAtItsSizeLimitKeepingTheNewestBackups) {
  engine::JsonLinesSink sink(temp.path() / "analytics.jsonl", 300, 2);
  for (int i = 0; i < 12; ++i) sink.Record("Quomba", "Event", {{"n", i}});
  for (const auto& file : {sink.File(), sink.BackupPath(1), sink.BackupPath(2)}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_LE(std::filesystem::file_size(file), 300u) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(sink.BackupPath(3)));
  // The newest record is last in the current file; the first backup ends just before it.
  const auto current = Lines(sink.File());
  const auto previous = Lines(sink.BackupPath(1));
  EXPECT_EQ(current.back()["parameters"]["n"], 11);
  // If the current file holds 9, 10 and 11, its size is 3 and the backup must end at 8, as 8 + 3 =
  // 11. A record lost or written twice at the rotation would break the sum.
  EXPECT_EQ(previous.back()["parameters"]["n"].get<int>() + static_cast<int>(current.size()), 11);
}

TEST_F(JsonLinesSinkTest, AFullDiskDropsLinesSaysSoOnceAndWritesAgainWhenThereIsRoom) {
  testing_support::FullDisk disk;
  engine::JsonLinesSink sink(disk.path() / "analytics.jsonl");
  sink.Record("Quomba", "Event", {{"n", 0}});
  disk.Fill();
  // Lines larger than the room a filled small disk may have left.
  const std::string padding(8192, 'x');
  for (int i = 1; i <= 5; ++i) sink.Record("Quomba", "Event", {{"n", i}, {"padding", padding}});
  EXPECT_EQ(sink.DroppedLines(), 5u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("analytics: cannot write", engine::LogLevel::Warning));
  disk.Free();
  sink.Record("Quomba", "Event", {{"n", 6}});
  EXPECT_TRUE(log.Contains("writing", engine::LogLevel::Info));
  // Every line is parsed here, so a fragment left by a failed write would throw.
  const auto lines = Lines(sink.File());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["parameters"]["n"], 0);
  EXPECT_EQ(lines.back()["parameters"]["n"], 6);
}

TEST_F(JsonLinesSinkTest, AReadOnlyFolderIsOneWarningAndNothingElse) {
  testing_support::ReadOnlyFolder folder;
  if (!folder.Available()) GTEST_SKIP() << "no read-only folder on this machine";
  engine::JsonLinesSink sink(folder.path() / "analytics.jsonl");
  for (int i = 0; i < 3; ++i) sink.Record("Brixel", "CustomEvent", {{"n", i}});
  EXPECT_EQ(sink.DroppedLines(), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("analytics: cannot write", engine::LogLevel::Warning));
}

TEST_F(JsonLinesSinkTest, TheRunsSinkIsTheNullSinkUntilOneIsInstalled) {
  EXPECT_NE(dynamic_cast<engine::NullAnalyticsSink*>(&engine::AnalyticsSink::Main()), nullptr);
  auto previous = engine::AnalyticsSink::Install(std::make_unique<engine::JsonLinesSink>(temp.path() / "a.jsonl"));
  engine::AnalyticsSink::Main().Record("Quomba", "Event", {});
  // The sink is still installed, so the line must have reached the file when Record returns.
  EXPECT_EQ(Lines(temp.path() / "a.jsonl").size(), 1u);
  engine::AnalyticsSink::Install(nullptr);
  EXPECT_NE(dynamic_cast<engine::NullAnalyticsSink*>(&engine::AnalyticsSink::Main()), nullptr);
}

}  // namespace
