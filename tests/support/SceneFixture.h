#pragma once
// SceneFixture: a fresh scene, clocks reset, a temporary directory, and the log captured.
// Step(n) runs n frames of the fixed delta through the whole frame order.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace testing_support {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

// A directory under the system temp dir, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Captures log lines (and keeps stderr quiet) for its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text, engine::LogLevel atLeast = engine::LogLevel::Debug) const;
  std::size_t Count(engine::LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  engine::LogLevel previousLevel_;
};

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();
  ~SceneFixture() override;

  void Step(int frames = 1, float delta = 1.f / 60.f);

  engine::Scene scene;
  TempDir temp;
  LogCapture log;
};

}  // namespace testing_support
