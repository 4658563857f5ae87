// The log: console, file and sink levels, the file's header, timestamps and rotation, paths that are
// not regular files, and the error notification.
#include "engine/core/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::LogLevel;

// "2026-12-23 20:49:42.203 [level] text": a date, a time to the millisecond, the level, the text.
bool Stamped(const std::string& line) {
  const std::string shape = "dddd-dd-dd dd:dd:dd.ddd [";
  if (line.size() <= shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
  return line.find("] ", shape.size()) != std::string::npos;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Restores the console level and closes the file, whatever a test left behind.
class LogTest : public ::testing::Test {
 protected:
  ~LogTest() override {
    engine::CloseLogFile();
    engine::SetLogSink({});
    engine::SetLogLevel(saved_);
  }
  testing_support::TempDir temp;
  LogLevel saved_ = engine::GetLogLevel();
};

TEST_F(LogTest, ConsoleFileAndSinkEachKeepTheirLevels) {
  std::vector<std::pair<LogLevel, std::string>> sunk;
  engine::SetLogSink([&](LogLevel level, std::string_view text) { sunk.emplace_back(level, std::string(text)); });
  engine::SetLogLevel(LogLevel::Warning);
  const auto file = temp.path() / "logs" / "game.log";
  ASSERT_TRUE(engine::SetLogFile(file, "game 1.2.3 started, options: --headless"));
  ::testing::internal::CaptureStderr();
  engine::LogDebug("a debug line");
  engine::LogInfo("an info line");
  engine::LogWarning("a warning line");
  engine::LogError("an error line");
  const std::string console = ::testing::internal::GetCapturedStderr();
  // Warnings and errors reach the file at once (an abort right after keeps its reason).
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("[info] game 1.2.3 started, options: --headless"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[info] an info line"), std::string::npos);
  EXPECT_NE(lines[2].find("[warning] a warning line"), std::string::npos);
  EXPECT_NE(lines[3].find("[error] an error line"), std::string::npos);
  for (const std::string& line : lines) EXPECT_TRUE(Stamped(line)) << line;

  EXPECT_EQ(console, "[warning] a warning line\n[error] an error line\n");
  ASSERT_EQ(sunk.size(), 4u);  // the sink sees every level, debug included
  EXPECT_EQ(sunk[0], (std::pair<LogLevel, std::string>{LogLevel::Debug, "a debug line"}));

  // Asking the console for info shows info there too.
  engine::SetLogLevel(LogLevel::Info);
  ::testing::internal::CaptureStderr();
  engine::LogInfo("now shown");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] now shown\n");
}

TEST_F(LogTest, TheFileRotatesAndKeepsAFewOlderOnes) {
  engine::SetLogLevel(LogLevel::Error);
  const auto file = temp.path() / "game.log";
  ASSERT_TRUE(engine::SetLogFile(file));
  const std::string line(1000, 'x');
  const std::size_t lines = (engine::kLogFileBackups + 2) * engine::kLogFileMaxBytes / line.size();
  for (std::size_t i = 0; i < lines; ++i) engine::LogInfo(line);
  engine::CloseLogFile();
  EXPECT_LE(std::filesystem::file_size(file), engine::kLogFileMaxBytes);
  for (std::size_t i = 1; i <= engine::kLogFileBackups; ++i) {
    const auto older = temp.path() / ("game." + std::to_string(i) + ".log");
    ASSERT_TRUE(std::filesystem::exists(older)) << older;
    EXPECT_LE(std::filesystem::file_size(older), engine::kLogFileMaxBytes);
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / ("game." + std::to_string(engine::kLogFileBackups + 1) + ".log")));
}

// A FIFO (nobody reading), a folder, or a path under a file: one warning, no file, and logging goes on
// without blocking.
TEST_F(LogTest, APathThatIsNotARegularFileIsRefusedWithoutBlocking) {
  const auto fifo = temp.path() / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto folder = temp.path() / "folder.log";
  std::filesystem::create_directories(folder);
  const auto plain = temp.path() / "plain";
  std::ofstream(plain) << "x";
  for (const auto& path : {fifo, folder, plain / "under.log"}) {
    SCOPED_TRACE(path.string());
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::SetLogFile(path));
    EXPECT_FALSE(engine::LogFileOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("logging to the console only", LogLevel::Warning));
    engine::LogWarning("still logging");
    EXPECT_TRUE(log.Contains("still logging"));
  }
  EXPECT_TRUE(engine::SetLogFile(temp.path() / "fine.log"));  // a later good path works
}

// A folder the game may not write is named as such, not as a missing file.
TEST_F(LogTest, AReadOnlyFolderIsReportedAsOneTheGameMayNotWrite) {
  testing_support::ReadOnlyFolder folder;
  if (!folder.Available()) GTEST_SKIP() << "no read-only folder can be had here (root without the right to mount)";
  for (const auto& path : {folder.path() / "game.log", folder.path() / "sub" / "game.log"}) {
    SCOPED_TRACE(path.string());
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::SetLogFile(path));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front().text;
    EXPECT_EQ(line.find("No such file"), std::string::npos) << line;
    EXPECT_TRUE(line.find("Permission denied") != std::string::npos ||
                line.find("Read-only file system") != std::string::npos)
        << line;
  }
}

// The disk fills under the log: the game goes on logging to the console, says so once, and the
// lines written before stay in the file.
TEST_F(LogTest, AFullDiskKeepsTheLinesWrittenBeforeAndIsReportedOnce) {
  testing_support::FullDisk disk;
  const auto file = disk.path() / "game.log";
  ASSERT_TRUE(engine::SetLogFile(file, "run header"));
  engine::LogWarning("written before the disk filled");
  disk.Fill();
  // The console through a pipe: a capture file would find no room either.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::fflush(stderr);
  const int savedStderr = ::dup(STDERR_FILENO);
  ::dup2(pipeEnds[1], STDERR_FILENO);
  {
    testing_support::LogCapture log;
    for (int i = 0; i < 2000; ++i) engine::LogWarning("a line the disk has no room for, number " + std::to_string(i));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2000u);  // the console and the sink still hear every line
  }
  std::fflush(stderr);
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  ::close(pipeEnds[1]);
  std::string console;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) console.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  disk.Free();
  engine::CloseLogFile();
  std::size_t said = 0;
  for (std::size_t at = console.find("log file cannot be written"); at != std::string::npos;
       at = console.find("log file cannot be written", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << console;
  const auto lines = Lines(file);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("run header"), std::string::npos);
  EXPECT_NE(lines[1].find("written before the disk filled"), std::string::npos);
}

TEST_F(LogTest, ErrorsAreAnnouncedToListeners) {
  testing_support::LogCapture log;
  std::vector<std::string> heard;
  auto subscription = engine::ErrorLogged().Subscribe([&](std::string_view text) {
    heard.emplace_back(text);
    engine::LogError("a listener's own error");  // not announced again, no endless loop
  });
  engine::LogWarning("only a warning");
  engine::LogError("something broke");
  EXPECT_EQ(heard, (std::vector<std::string>{"something broke"}));
  EXPECT_TRUE(log.Contains("a listener's own error", LogLevel::Error));
}

}  // namespace
