/*
 * Sets up and undoes the state around each scene test: clock, random seed, current scene,
 * temporary directory and log capture. The fixture's members are built before its constructor body
 * runs, so the log is already captured when the clock is reset.
 */
#include "tests/support/SceneFixture.h"

#include <atomic>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The random number keeps separate test processes apart, and the counter keeps directories
  // within one process apart.
  path_ = std::filesystem::temp_directory_path() /
          ("dr-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restores the owner's rights first, since a test may have taken them away. The error_code forms
  // keep a failure from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() : previousLevel_(engine::GetLogLevel()) {
  engine::SetLogLevel(engine::LogLevel::Debug);
  engine::SetLogToStderr(false);
  // The sink holds this object's address, so the destructor must remove it.
  engine::SetLogSink([this](engine::LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  engine::SetLogSink({});
  engine::SetLogToStderr(true);
  engine::SetLogLevel(previousLevel_);
}

bool LogCapture::Contains(std::string_view text, engine::LogLevel atLeast) const {
  for (const auto& l : lines_)
    if (l.level >= atLeast && l.text.find(text) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(engine::LogLevel level) const {
  std::size_t n = 0;
  for (const auto& l : lines_) n += l.level == level ? 1 : 0;
  return n;
}

SceneFixture::SceneFixture() {
  engine::Time::Reset();
  engine::Random::Global().Seed(1);
  scene.MakeCurrent();
}

SceneFixture::~SceneFixture() { engine::Time::Reset(); }

void SceneFixture::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) scene.Step(delta);
}

}  // namespace testing_support
