#pragma once
// Logging with levels to the console (stderr), a rotating log file and, for tests, a sink.
//
// - Console: lines at the console level and above, "[level] message". The level defaults to warning;
//   SetLogLevel changes it (the game's --log-level).
// - File (after SetLogFile): info and above (debug too when the console asks for it), each line with
//   a timestamp; written through on every warning and error, so an abort keeps its reason. The file
//   rotates at kLogFileMaxBytes, keeping kLogFileBackups older files beside it (name.1.log, ...).
//   Only a regular file is opened (or created); anything else at the path (a FIFO, a device, a
//   folder) is one console warning and the run goes on without a file. Opening never blocks.
// - Sink (tests): every line of every level, whatever the console level.
// - ErrorLogged(): raised after every error line, so a console or overlay can show it.
// No call here throws; a failing file is reported once on stderr and then left alone.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

std::string_view ToString(LogLevel level);
std::optional<LogLevel> ParseLogLevel(std::string_view text);

inline constexpr std::size_t kLogFileMaxBytes = 1024 * 1024;
inline constexpr std::size_t kLogFileBackups = 3;

// The console level; the file keeps the lower of it and info.
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Logs to `path` from now on (its directory is created), first writing `header` (when not empty) as
// the run's first line in the file only. Returns false, with one warning, when the path is not a
// regular file or cannot be opened.
bool SetLogFile(const std::filesystem::path& path, std::string_view header = {});
void CloseLogFile();
bool LogFileOpen();
// When set, every line of every level also goes to the sink (tests capture with it).
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// Keeps stderr quiet (tests that expect errors); the file and the sink still get them.
void SetLogToStderr(bool enabled);
// Raised with the message of each error line, after it is written.
Event<std::string_view>& ErrorLogged();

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
