/*
 * Builds milestone records and keeps their sent flags in the preferences, not in the objects. Two
 * records with the same prefix and value therefore share one flag, and a change through either is
 * seen by both.
 */
#include "game/marketing/analytics/AppTrackingManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::AppTracking {

// Value 10 with the prefix "min_" gives the key "min_10". An empty analytics prefix leaves that
// key empty, so it does not become a bare "10"; the preference prefix has no such exception.
AppTrackingManager::EventInfo::EventInfo(int eventValue, const std::string& dataPrefKeyPrefix,
                                         std::string attributionToken, const std::string& analyticsEventKeyPrefix,
                                         std::string socialEventKey)
    : EventValue(eventValue),
      DataPrefKey(dataPrefKeyPrefix + std::to_string(eventValue)),
      AttributionToken(std::move(attributionToken)),
      AnalyticsEventKey(analyticsEventKeyPrefix.empty() ? std::string()
                                                        : analyticsEventKeyPrefix + std::to_string(eventValue)),
      SocialEventKey(std::move(socialEventKey)) {}

// A flag that was never stored reads as 0, which counts as not sent.
bool AppTrackingManager::EventInfo::IsSent() const { return engine::Prefs::Main().GetInt(DataPrefKey, 0) > 0; }

void AppTrackingManager::EventInfo::SetIsSent(bool sent) { engine::Prefs::Main().SetInt(DataPrefKey, sent ? 1 : 0); }

void AppTrackingManager::EventInfo::SetAsSent() {
  SetIsSent(true);
  SDKLog::Info("App tracking event " + DataPrefKey + " marked as sent.");
}

void AppTrackingManager::OnInitialize() {
  SDKLog::Info("AppTrackingManager initialize started.");
  _appTrackingPlatforms.clear();
  for (const auto& platform : _appTrackingPlatforms) InitializePlatform(*platform, "AppTrackingManager");
}

}  // namespace TarselGames::Marketing::AppTracking
