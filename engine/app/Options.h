#pragma once
// The executable's command line: the engine's own flags plus any the game registers.
//
// ParseOptions never exits: it returns the options or one error line that names the bad flag or
// value (the caller prints it and exits with status 2).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

enum class RunMode { Window, Offscreen, Headless };

struct AppOptions {
  RunMode mode = RunMode::Window;
  long long frames = -1;  // -1: until quit
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> remoteConfig;
  std::optional<std::filesystem::path> screenshot;
  long long screenshotFrame = -1;  // -1: the last frame
  int width = 540;
  int height = 960;
  LogLevel logLevel = LogLevel::Warning;  // the console's; the log file keeps info and above
  float fixedStep = 1.f / 60.f;
  bool help = false;
  bool version = false;
};

// A flag the game adds: "--demo-road", with or without a value.
struct ExtraFlag {
  std::string name;
  std::string valueName;  // empty: the flag takes no value
  bool valueOptional = false;  // the value may be left out (the next argument is taken unless it is a flag)
  std::string help;
  // Receives the value ("" when none); returns an error text, empty when accepted.
  std::function<std::string(const std::string& value)> apply;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra = {});
std::string UsageText(const std::string& program, const std::vector<ExtraFlag>& extra = {});

// --data-dir, else $XDG_DATA_HOME/deflect-runner, else ~/.local/share/deflect-runner.
std::filesystem::path ResolveDataDirectory(const AppOptions& options);

}  // namespace engine
