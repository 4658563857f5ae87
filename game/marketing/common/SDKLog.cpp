/*
 * Filters marketing messages by one shared level, adds a prefix with the current frame and passes
 * them to the engine log. The level is static, so a change affects all callers at once.
 */
#include "game/marketing/common/SDKLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TarselGames::Marketing {

namespace {
// Thresholds sit one below each level's value, so a level admits itself and the more severe ones:
// Info is 4, which passes 3, 1 and 0 but not 7.
bool Above(int threshold) { return static_cast<int>(SDKLog::GetLogLevel()) > threshold; }
}  // namespace

void SDKLog::SetLogLevel(LogLevel level, bool) { s_level = level; }

std::string SDKLog::Format(std::string_view levelWord, std::string_view message) {
  return engine::Str("[Tarsel-", levelWord, "][", engine::Time::FrameCount(), "] | ", message, " ");
}

void SDKLog::Debug(std::string_view message) {
  if (Above(7)) engine::LogInfo(Format("DEBUG", message));
}
void SDKLog::Info(std::string_view message) {
  if (Above(3)) engine::LogInfo(Format("INFO", message));
}
void SDKLog::Warning(std::string_view message) {
  if (Above(1)) engine::LogWarning(Format("WARNING", message));
}
void SDKLog::Error(std::string_view message) {
  if (Above(0)) engine::LogError(Format("ERROR", message));
}
void SDKLog::Editor(std::string_view message) { engine::LogInfo(Format("EDITOR", message)); }

void SDKLog::Exception(const std::exception* exception) {
  if (Above(0)) engine::LogError(exception ? exception->what() : "");
}

}  // namespace TarselGames::Marketing
