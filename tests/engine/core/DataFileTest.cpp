#include "engine/core/DataFile.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using engine::ReadDataFile;

TEST(DataFile, ReadsARegularFileWhole) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "tuning.json";
  const std::string text = std::string("{\"a\": 1}\n") + std::string(10000, ' ') + '\0' + "tail";
  std::ofstream(file, std::ios::binary) << text;
  std::string error = "stale";
  const auto read = ReadDataFile(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, text);
  EXPECT_EQ(error, "");

  std::ofstream(dir.path() / "empty.json", std::ios::binary).flush();
  const auto empty = ReadDataFile(dir.path() / "empty.json", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_EQ(*empty, "");
}

// Anything that is not a plain file of a sane size is refused at once, with its reason; nothing
// blocks (a FIFO without a writer), grows without bound (/dev/zero) or throws (/proc/self/mem).
TEST(DataFile, RefusesWhatIsNotASmallRegularFile) {
  testing_support::TempDir dir;
  const auto fifo = dir.path() / "pipe.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir.path() / "big.json";
  std::ofstream(big, std::ios::binary) << std::string(engine::kMaxDataFileBytes + 1, ' ');
  const auto exact = dir.path() / "exact.json";
  std::ofstream(exact, std::ios::binary) << std::string(engine::kMaxDataFileBytes, ' ');

  const struct {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {
      {dir.path() / "missing.json", "cannot be opened: no such file"},
      {dir.path(), "is a directory"},
      {fifo, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {"/proc/self/mem", "read error"},
      {big, "is larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadDataFile(c.file, error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
  std::string error;
  const auto fits = ReadDataFile(exact, error);
  ASSERT_TRUE(fits) << error;
  EXPECT_EQ(fits->size(), engine::kMaxDataFileBytes);
}

// Files whose size the system does not know in advance (most of /proc) are read up to the cap.
TEST(DataFile, ReadsFilesOfUnknownSizeUpToTheCap) {
  std::string error;
  const auto status = ReadDataFile("/proc/self/status", error);
  ASSERT_TRUE(status) << error;
  EXPECT_NE(status->find("Name:"), std::string::npos);
  EXPECT_FALSE(ReadDataFile("/proc/self/status", error, 8));
  EXPECT_NE(error.find("is larger than 8 bytes"), std::string::npos) << error;
}

}  // namespace
