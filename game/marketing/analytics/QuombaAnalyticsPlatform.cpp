/*
 * Forwards level calls, events and transactions to the Quomba SDK, then logs each one. Bags go
 * through QuombaHelper first, and level calls also pass through LevelParameters, which adds the
 * level identifier. The log lines are built from the caller's own bag, not from the converted
 * object. The adapter keeps nothing between calls except the SDK pointer.
 */
#include "game/marketing/analytics/QuombaAnalyticsPlatform.h"

#include "engine/core/Log.h"
#include "game/marketing/analytics/QuombaHelper.h"
#include "game/marketing/common/MarketingUtilities.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::Analytics {

namespace {
std::string LevelLine(const char* word, int level, const std::string& levelID, const ParametersPtr& parameters) {
  return engine::Str("Quomba event sent for Level ", word, " (Level:", level, ", LevelID:", levelID, ", ",
                     Utilities::MarketingUtilities::ParamsToString(parameters), ")");
}
}  // namespace

// Level calls need an object even without a bag, because the identifier has to go somewhere. A
// null bag therefore becomes an empty object that ends up holding just "level_id".
QuombaParameters QuombaAnalyticsPlatform::LevelParameters(const std::string& levelID,
                                                          const ParametersPtr& parameters) const {
  QuombaParameters converted = QuombaHelper::ConvertForQuomba(parameters.get()).value_or(QuombaParameters{});
  // Set after the conversion, so it replaces a "level_id" from the bag: with "a" in the bag and
  // levelID "b", "b" is sent.
  converted.SetString("level_id", levelID);
  return converted;
}

void QuombaAnalyticsPlatform::LevelStarted(int level, const std::string& levelID, const ParametersPtr& parameters) {
  _sdk->LevelStarted(level, LevelParameters(levelID, parameters));
  SDKLog::Info(LevelLine("Started", level, levelID, parameters));
}
void QuombaAnalyticsPlatform::LevelCompleted(int level, const std::string& levelID, const ParametersPtr& parameters) {
  _sdk->LevelCompleted(level, LevelParameters(levelID, parameters));
  SDKLog::Info(LevelLine("Completed", level, levelID, parameters));
}
void QuombaAnalyticsPlatform::LevelFailed(int level, const std::string& levelID, const ParametersPtr& parameters) {
  _sdk->LevelFailed(level, LevelParameters(levelID, parameters));
  SDKLog::Info(LevelLine("Failed", level, levelID, parameters));
}

void QuombaAnalyticsPlatform::SendEvent(const std::string& eventName, int level, const ParametersPtr& parameters) {
  // Unlike in the level calls, a null bag stays absent here, so the SDK can tell no parameters
  // from an empty bag.
  _sdk->Event(eventName, level, QuombaHelper::ConvertForQuomba(parameters.get()));
  SDKLog::Info(engine::Str("Quomba event sent for ", eventName, " (Level:", level, ", ",
                           Utilities::MarketingUtilities::ParamsToString(parameters), ")"));
}

void QuombaAnalyticsPlatform::Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                                          const std::string& source) {
  // The amounts are passed on as given; nothing here checks finalAmount against amount.
  _sdk->Transaction(type, level, amount, finalAmount, source);
  SDKLog::Info(engine::Str("Quomba transaction event sent (Type:", type, ", Level:", level, ", Amount:", amount,
                           ", FinalAmount:", finalAmount, ", Source:", source, ")"));
}

}  // namespace TarselGames::Marketing::Analytics
