#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
  LogLevel level = LogLevel::Info;
  std::ofstream file;
  LogSink sink;
  bool toStderr = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::None: return "none";
  }
  return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None})
    if (ToString(l) == text) return l;
  return std::nullopt;
}

void SetLogLevel(LogLevel level) { State().level = level; }
LogLevel GetLogLevel() { return State().level; }
void SetLogSink(LogSink sink) { State().sink = std::move(sink); }
void SetLogToStderr(bool enabled) { State().toStderr = enabled; }

bool SetLogFile(const std::filesystem::path& path) {
  LogState& s = State();
  s.file.close();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
  if (!s.file) {
    Log(LogLevel::Warning, Str("cannot open log file ", path.string(), "; logging to stderr only"));
    return false;
  }
  return true;
}

void CloseLogFile() { State().file.close(); }

void Log(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level < s.level || level == LogLevel::None) return;
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(message.size()), message.data());
  if (s.file.is_open()) {
    s.file << '[' << ToString(level) << "] " << message << '\n';
    s.file.flush();
  }
  if (s.sink) s.sink(level, message);
}

}  // namespace engine
