#pragma once
// Logging with levels to stderr and, once SetLogFile is called, to a log file.
// Messages below the current level are dropped. A test may install a sink that sees every line.
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

std::string_view ToString(LogLevel level);
std::optional<LogLevel> ParseLogLevel(std::string_view text);

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Appends to `path` (its directory is created). Returns false (and logs) when it cannot be opened.
bool SetLogFile(const std::filesystem::path& path);
void CloseLogFile();
// When set, every line that passes the level also goes to the sink (tests capture with it).
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// Keeps stderr quiet (tests that expect errors); the file and the sink still get them.
void SetLogToStderr(bool enabled);

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Str(a, b, c): concatenates anything that streams, in the invariant (C) locale.
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  (out << ... << args);
  return out.str();
}

}  // namespace engine
