/*
 * Sends each log line to up to three places, and error lines also to listeners. One process-wide
 * state holds the level, the open file, the sink and the stderr switch, and its mutex guards them.
 * Log writes to stderr and the file under that mutex, then calls the sink and the error listeners
 * after releasing it, so they may log themselves. SetLogFile builds and checks a new logger on its
 * own and puts it into the shared state only once it works.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Warning;
  std::shared_ptr<spdlog::logger> file;
  LogSink sink;
  bool toStderr = true;
  bool fileFailed = false;  // a write error was reported once
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::None: return spdlog::level::off;
  }
  return spdlog::level::info;
}

// The lower of the two levels: a debug console gives a debug file, while an error or none console
// still gives an info file.
LogLevel FileLevel(LogLevel console) { return console < LogLevel::Info ? console : LogLevel::Info; }

// The level name can go through a plain %s because ToString returns string literals; the message
// may lack a terminator, so its length is passed.
void ToStderr(LogLevel level, std::string_view message) {
  std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(message.size()), message.data());
}

// Opens (or creates) `path` without blocking and says whether it is a regular file. A FIFO with no
// reader, a device or a folder is refused here, before the file sink's blocking open sees it.
std::string CheckRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int cause = errno;  // the stat below sets its own
    struct stat st {};
    // Opening a FIFO without a reader fails under O_NONBLOCK, and so does opening a folder for
    // writing; this gives those cases the clearer reason.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "it is not a regular file";
    return std::strerror(cause);
  }
  struct stat st {};
  // A FIFO that has a reader, or a device, can open without error, so the descriptor itself is
  // checked too.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  // An empty string means the path is usable.
  return regular ? std::string() : "it is not a regular file";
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
  // The match is exact, so "warning" parses and "Warning" does not.
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None})
    if (ToString(l) == text) return l;
  return std::nullopt;
}

void SetLogLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.level = level;
  if (s.file) s.file->set_level(ToSpd(FileLevel(level)));
}

LogLevel GetLogLevel() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.level;
}

void SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void SetLogToStderr(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

Event<std::string_view>& ErrorLogged() {
  static Event<std::string_view> event;
  return event;
}

bool SetLogFile(const std::filesystem::path& path, std::string_view header) {
  // The old file is closed first, so a failure below leaves no log file open.
  CloseLogFile();
  std::error_code ec;
  // A bare file name has no parent, hence no folder to create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string why = ec ? Str("cannot create folder ", path.parent_path().string(), ": ", ec.message())
                       : CheckRegularFile(path);
  std::shared_ptr<spdlog::logger> logger;
  if (why.empty()) {
    try {
      auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), kLogFileMaxBytes,
                                                                          kLogFileBackups);
      logger = std::make_shared<spdlog::logger>("file", std::move(sink));
      logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
      logger->flush_on(spdlog::level::warn);
      logger->set_error_handler([](const std::string& error) {
        LogState& s = State();
        if (s.fileFailed) return;
        s.fileFailed = true;
        std::fprintf(stderr, "[warning] the log file cannot be written (%s); logging goes on without it\n",
                     error.c_str());
      });
      // The logger is not shared yet, so no other line can get in before the header. Info does not
      // trigger flush_on, hence the explicit flush.
      if (!header.empty()) {
        logger->info(header);
        logger->flush();
      }
    } catch (const std::exception& e) {
      why = e.what();
      logger.reset();
    }
  }
  if (!logger) {
    // Log takes the mutex, which is not recursive, so this must come before the lock below.
    Log(LogLevel::Warning, Str("cannot log to ", path.string(), " (", why, "); logging to the console only"));
    return false;
  }
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Level and file are set under one lock, so a concurrent SetLogLevel cannot fall between them
  // and be lost.
  logger->set_level(ToSpd(FileLevel(s.level)));
  s.file = std::move(logger);
  s.fileFailed = false;
  return true;
}

void CloseLogFile() {
  std::shared_ptr<spdlog::logger> file;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Emptying the shared pointer under the lock stops Log from using the file; the flush then
    // runs without holding up other callers.
    file = std::move(s.file);
  }
  if (!file) return;
  try {
    file->flush();
  } catch (const std::exception&) {
    // spdlog reports flush failures through its error handler; nothing more to do on close.
  }
}

bool LogFileOpen() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file != nullptr;
}

void Log(LogLevel level, std::string_view message) {
  // None is a threshold only; as the highest value it would otherwise pass every level check.
  if (level == LogLevel::None) return;
  LogSink sink;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && level >= s.level) ToStderr(level, message);
    if (s.file) {
      try {
        // Passed as an argument, not as the format, so braces in the message are written as they
        // are.
        s.file->log(ToSpd(level), "{}", message);
      } catch (const std::exception&) {
        // The logger's error handler has already said so once.
      }
    }
    // The copy keeps the sink alive for the call below even if SetLogSink replaces it meanwhile.
    sink = s.sink;
  }
  if (sink) sink(level, message);
  // A listener that itself logs an error is not told about its own line again.
  static thread_local bool notifying = false;
  if (level == LogLevel::Error && !notifying) {
    notifying = true;
    ErrorLogged().Invoke(message);
    notifying = false;
  }
}

}  // namespace engine
