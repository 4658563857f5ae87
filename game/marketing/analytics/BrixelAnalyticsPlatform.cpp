/*
 * Translates the analytics layer's calls into Brixel SDK calls and logs a line after each event.
 * The three level calls share Progression and differ only in status and word. SendEvent flattens
 * the typed bag into one text map, which is a member reused from event to event, and Add settles
 * key clashes on the way in.
 */
#include "game/marketing/analytics/BrixelAnalyticsPlatform.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/marketing/common/MarketingUtilities.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::Analytics {

namespace {
// The shortest text that reads back as the same double, with a point as separator.
std::string DoubleText(double value) {
  // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so 32
  // always suffice and the error code needs no check.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer sets the length. 0.1 gives "0.1" and
  // 2.0 gives "2".
  return std::string(buffer, result.ptr);
}
}  // namespace

void BrixelAnalyticsPlatform::OnInitialize() {
  _tempDictionary.clear();
  _sdk->Initialize();
  InitializeCompleted(true);
}

void BrixelAnalyticsPlatform::Progression(BrixelSdk::ProgressionStatus status, const char* word, int level,
                                          const std::string& levelID) {
  _sdk->ProgressionEvent(status, std::to_string(level), levelID);
  SDKLog::Info(engine::Str("Brixel event sent for Level ", word, " (Level:", level, ", LevelID:", levelID, ")"));
}

void BrixelAnalyticsPlatform::LevelStarted(int level, const std::string& levelID, const ParametersPtr&) {
  Progression(BrixelSdk::ProgressionStatus::Started, "Started", level, levelID);
}
void BrixelAnalyticsPlatform::LevelCompleted(int level, const std::string& levelID, const ParametersPtr&) {
  Progression(BrixelSdk::ProgressionStatus::Completed, "Completed", level, levelID);
}
void BrixelAnalyticsPlatform::LevelFailed(int level, const std::string& levelID, const ParametersPtr&) {
  Progression(BrixelSdk::ProgressionStatus::Failed, "Failed", level, levelID);
}

void BrixelAnalyticsPlatform::Add(const std::string& key, std::string value) {
  // One text map for all three kinds: a key in two of them cannot be sent twice.
  if (!_tempDictionary.emplace(key, std::move(value)).second)
    SDKLog::Error(engine::Str("Brixel event parameter '", key, "' is given twice; the first value is sent."));
}

void BrixelAnalyticsPlatform::SendEvent(const std::string& eventName, int level, const ParametersPtr& parameters) {
  // Entries left from the previous event would otherwise be sent again with this one.
  _tempDictionary.clear();
  // Written before the bag, so a bag entry that is also called "LevelIndex" is refused by Add and
  // the real level stays.
  _tempDictionary["LevelIndex"] = std::to_string(level);
  if (parameters) {
    // The order decides clashes: text wins over int, and int over double. With "coins" as the text
    // "five" and as the int 5, "five" is sent and an error is logged.
    for (const auto& [key, value] : parameters->stringVals) Add(key, value);
    for (const auto& [key, value] : parameters->intVals) Add(key, std::to_string(value));
    for (const auto& [key, value] : parameters->doubleVals) Add(key, DoubleText(value));
  }
  _sdk->CustomEvent(eventName, _tempDictionary);
  SDKLog::Info(engine::Str("Brixel event sent for ", eventName, " (Level:", level, ", ",
                           Utilities::MarketingUtilities::ParamsToString(parameters), ")"));
}

}  // namespace TarselGames::Marketing::Analytics
