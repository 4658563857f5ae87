/*
 * Turns each game or marketing call into an event and hands it to every adapter in the list. The
 * popup, button and advertisement methods fix the event name, take the level from the game status
 * and end in SendEvent or SendMarketingEvent, which log the request and then fan it out. Level
 * calls and transactions do the same through adapter methods of their own. The list is filled in
 * OnInitialize, so an event sent before that is logged but reaches no adapter.
 */
#include "game/marketing/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "game/marketing/analytics/BrixelAnalyticsPlatform.h"
#include "game/marketing/analytics/QuombaAnalyticsPlatform.h"
#include "game/marketing/common/GameStatus.h"
#include "game/marketing/common/MarketingUtilities.h"
#include "game/marketing/common/SDKLog.h"

// Event catalogue (L: the game status's current level number):
//   PopupShown / PopupAccepted / PopupRejected / ButtonTapped  -> SendEvent "popup_shown",
//       "popup_accepted", "popup_rejected", "button_tapped" with "activity_name" = origin
//   InterstitialStarted / Completed / Failed -> SendMarketingEvent "interstitial_started",
//       "interstitial_completed", "interstitial_failed" (the caller's bag only)
//   RewardedStarted / Completed / Failed -> SendMarketingEvent "rw_tapped", "rw_successful",
//       "rw_failed" with "activity_name" = origin
// All at level L. Origins the game uses: "LevelCompleteBonusMoneyOffer", "Upgrade_" + save key,
// "PopupOffer_" + key (and its "_Claim" / "_NoThanks" buttons).

namespace TarselGames::Marketing::Analytics {

namespace {
using Utilities::MarketingUtilities;
constexpr const char* kActivityName = "activity_name";
}  // namespace

void AnalyticsManager::OnInitialize() {
  SDKLog::Info("AnalyticsManager initialize started.");
  if (createPlatforms) {
    _platforms = createPlatforms();
  } else {
    _platforms.push_back(std::make_unique<BrixelAnalyticsPlatform>());
    _platforms.push_back(std::make_unique<QuombaAnalyticsPlatform>());
  }
  // Only a createPlatforms that returns an empty list can leave nothing here, as the default
  // branch adds two adapters.
  if (_platforms.empty()) _platforms.push_back(std::make_unique<DummyAnalyticsPlatform>());
  // Initialising waits until the list is complete, because adding to the vector inside this loop
  // would invalidate its iterators.
  for (const auto& platform : _platforms) InitializePlatform(*platform, "AnalyticsManager");
}

// Read anew for each event, so the event carries the level current at sending. Without a game
// status the level is 0 and the event still goes out.
int AnalyticsManager::CurrentLevel() const {
  const GameStatus* status = GetGameStatus();
  return status ? status->CurrentReadableLevelIndex() : 0;
}

namespace {
// Called before the adapters are, so the request is in the log even when the list is empty.
void LogEventRequest(const std::string& eventName, int level, const ParametersPtr& parameters) {
  SDKLog::Info(engine::Str("Send event request for ", eventName, " (Level:", level, ", ",
                           MarketingUtilities::ParamsToString(parameters), ")"));
}
}  // namespace

void AnalyticsManager::SendEvent(const std::string& eventName, int level, ParametersPtr parameters) {
  LogEventRequest(eventName, level, parameters);
  // The parameters are passed on without a move, since every later adapter in the loop needs the
  // same bag.
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.SendEvent(eventName, level, parameters); });
}

void AnalyticsManager::SendMarketingEvent(const std::string& eventName, int level, ParametersPtr parameters) {
  LogEventRequest(eventName, level, parameters);
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.SendMarketingEvent(eventName, level, parameters); });
}

namespace {
// Shared by the three level calls, which differ only in one word: "Fail" with level 3 and id "a"
// gives a line starting "Send event request for Level Fail (Level:3, LevelID:a, ".
std::string LevelRequestLine(const char* what, int level, const std::string& id, const ParametersPtr& parameters) {
  return engine::Str("Send event request for Level ", what, " (Level:", level, ", LevelID:", id, ", ",
                     MarketingUtilities::ParamsToString(parameters), ")");
}
}  // namespace

void AnalyticsManager::LevelStarted(int level, const std::string& levelID, ParametersPtr parameters) {
  SDKLog::Info(LevelRequestLine("Start", level, levelID, parameters));
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.LevelStarted(level, levelID, parameters); });
}

// The level comes from the caller, not from CurrentLevel, so a completion keeps its own number
// even if the game status has already moved on.
void AnalyticsManager::LevelCompleted(int level, const std::string& levelID, ParametersPtr parameters) {
  SDKLog::Info(LevelRequestLine("Complete", level, levelID, parameters));
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.LevelCompleted(level, levelID, parameters); });
}

void AnalyticsManager::LevelFailed(int level, const std::string& levelID, ParametersPtr parameters) {
  SDKLog::Info(LevelRequestLine("Fail", level, levelID, parameters));
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.LevelFailed(level, levelID, parameters); });
}

void AnalyticsManager::Transaction(const std::string& type, long long amount, long long finalAmount,
                                   const std::string& source) {
  // Read once, so the log line and all the adapters get the same level.
  const int level = CurrentLevel();
  SDKLog::Info(engine::Str("Transaction event request (Type:", type, ", Level:", level, ", Amount:", amount,
                           ", FinalAmount:", finalAmount, ", Source:", source, ")"));
  ForEachPlatform([&](AnalyticsPlatformBase& p) { p.Transaction(type, level, amount, finalAmount, source); });
}

void AnalyticsManager::ActivityEvent(const char* eventName, const std::string& origin, ParametersPtr parameters,
                                     bool marketing) {
  // Callers' parameters default to empty, and the Set below needs a bag to write into.
  if (!parameters) parameters = Parameters::New();
  // Written into the caller's own bag when one was given, so a caller that keeps it finds the key
  // there afterwards.
  parameters->Set(kActivityName, origin);
  // The flag is true only for the three rewarded calls; popups and button taps leave it at its
  // default and go through SendEvent.
  if (marketing) SendMarketingEvent(eventName, CurrentLevel(), std::move(parameters));
  else SendEvent(eventName, CurrentLevel(), std::move(parameters));
}

void AnalyticsManager::PopupShown(const std::string& origin, ParametersPtr p) { ActivityEvent("popup_shown", origin, std::move(p)); }
void AnalyticsManager::PopupAccepted(const std::string& origin, ParametersPtr p) {
  ActivityEvent("popup_accepted", origin, std::move(p));
}
void AnalyticsManager::PopupRejected(const std::string& origin, ParametersPtr p) {
  ActivityEvent("popup_rejected", origin, std::move(p));
}
void AnalyticsManager::ButtonTapped(const std::string& origin, ParametersPtr p) {
  ActivityEvent("button_tapped", origin, std::move(p));
}

// The interstitial calls have no origin, so they bypass ActivityEvent: the bag goes out as given,
// and stays empty when the caller passed none.
void AnalyticsManager::InterstitialStarted(ParametersPtr p) { SendMarketingEvent("interstitial_started", CurrentLevel(), std::move(p)); }
void AnalyticsManager::InterstitialCompleted(ParametersPtr p) {
  SendMarketingEvent("interstitial_completed", CurrentLevel(), std::move(p));
}
void AnalyticsManager::InterstitialFailed(ParametersPtr p) { SendMarketingEvent("interstitial_failed", CurrentLevel(), std::move(p)); }

// The last argument selects the marketing route: origin "Upgrade_a" goes out as "rw_tapped" with
// "activity_name" set to "Upgrade_a".
void AnalyticsManager::RewardedStarted(const std::string& origin, ParametersPtr p) {
  ActivityEvent("rw_tapped", origin, std::move(p), true);
}
void AnalyticsManager::RewardedCompleted(const std::string& origin, ParametersPtr p) {
  ActivityEvent("rw_successful", origin, std::move(p), true);
}
void AnalyticsManager::RewardedFailed(const std::string& origin, ParametersPtr p) {
  ActivityEvent("rw_failed", origin, std::move(p), true);
}

}  // namespace TarselGames::Marketing::Analytics
