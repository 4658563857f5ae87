#pragma once
// The executable's command line: the engine's own flags plus any the game registers, parsed by CLI11.
//
// ParseOptions never exits: it returns the options or one error line that names the bad flag or
// value (the caller prints it and exits with status 2). Every number goes through ParseWholeNumber:
// decimal digits only (no sign, space or base prefix: "010" is ten), checked against its range.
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

// The largest frame number a flag takes (about 500 years at 60 frames a second): frame arithmetic
// stays far from overflow.
inline constexpr long long kMaxFrameNumber = 1'000'000'000'000;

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
  bool stats = false;  // --stats: the frame report at exit
};

// A flag the game adds: "--demo-road", with or without a value.
struct ExtraFlag {
  std::string name;
  std::string valueName;  // empty: the flag takes no value
  bool valueOptional = false;  // the value may be left out (the next argument is taken unless it is a flag)
  std::string help;
  // Flags that share a non-empty group exclude each other ("--demo and --demo-road cannot be used
  // together").
  std::string conflictGroup;
  // Receives the value ("" when none); returns an error text, empty when accepted. A numeric value
  // goes through ParseWholeNumber.
  std::function<std::string(const std::string& value)> apply;
  int valueCount = 1;  // values the flag takes (2: "--preview-level FILE OUT"); apply sees each in turn
  bool manyValues = false;  // one value or more, up to the next flag ("--merge A B C"); apply sees each
  bool hidden = false;  // left out of the help: a flag the game passes to its own child processes
};

// The one checked conversion for numbers on the command line. Returns "" with `out` set, or an
// error text: "expected <what> from <min> to <max>, got '<text>'".
std::string ParseWholeNumber(const std::string& text, long long min, long long max, const std::string& what,
                             long long& out);

struct ParseResult {
  AppOptions options;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra = {});
std::string UsageText(const std::string& program, const std::vector<ExtraFlag>& extra = {});

// --data-dir, else $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>, else
// ./<appName>-data. The game hands in its own name.
std::filesystem::path ResolveDataDirectory(const AppOptions& options, const std::string& appName);

}  // namespace engine
