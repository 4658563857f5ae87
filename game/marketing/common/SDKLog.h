#pragma once
// SDKLog: the marketing layer's logger. Each written message reads
//     "[Tarsel-INFO][<frame>] | <message> "   (note the trailing blank)
// and goes to the engine's log: Debug, Info and Editor at info level, Warning as a warning, Error and
// Exception as errors. A message is written when the current level lets it through (Debug above 7,
// Info above 3, Warning above 1, Error and Exception above 0); Editor is always written.
#include <exception>
#include <string>
#include <string_view>

#include "game/marketing/common/LogLevel.h"

namespace TarselGames::Marketing {

class SDKLog {
 public:
  static LogLevel GetLogLevel() { return s_level; }
  // The second argument is kept for callers that pass it; it changes nothing.
  static void SetLogLevel(LogLevel level, bool force = false);

  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Editor(std::string_view message);
  // The exception itself reaches the error log, unformatted; none gives an empty line.
  static void Exception(const std::exception* exception);

  // "[Tarsel-<word>][<frame>] | <message> "
  static std::string Format(std::string_view levelWord, std::string_view message);

 private:
  static inline LogLevel s_level = LogLevel::Error;
};

}  // namespace TarselGames::Marketing
