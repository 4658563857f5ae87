#pragma once
// AppTrackingManager: the frame for milestone events sent once per install to attribution and
// advertising-measurement services (play-time minutes, levels completed, ads watched). The game
// ships no such service: there are no adapters, the tables stay empty, nothing is sent and the
// manager stays Working.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/marketing/common/ManagerBase.h"
#include "game/marketing/common/PlatformBase.h"

namespace TarselGames::Marketing::AppTracking {

class AppTrackingPlatformBase;

class AppTrackingManager final : public ManagerBase {
 public:
  // One milestone. Its "sent" flag is the int preference under DataPrefKey.
  class EventInfo {
   public:
    EventInfo(int eventValue, const std::string& dataPrefKeyPrefix, std::string attributionToken,
              const std::string& analyticsEventKeyPrefix, std::string socialEventKey);

    int EventValue;
    std::string DataPrefKey;
    std::string AttributionToken;
    std::string AnalyticsEventKey;
    std::string SocialEventKey;

    bool IsSent() const;
    void SetIsSent(bool sent);
    void SetAsSent();
  };

  using EventInfoTable = std::map<int, std::shared_ptr<EventInfo>>;
  EventInfoTable TimeSpentEventInfoTable;
  EventInfoTable LevelCompleteEventInfoTable;
  EventInfoTable InterstitialWatchedEventInfoTable;
  EventInfoTable RewardedWatchedEventInfoTable;

  void SendTimeSpentEvent(int) {}
  void SendLevelCompleteEvent(int) {}
  void SendInterstitialWatchedEvent(int) {}
  void SendRewardedWatchedEvent(int) {}
  bool TrySendEventFromInfoTable(const EventInfoTable&, int) { return false; }

 protected:
  void OnInitialize() override;

 private:
  std::vector<std::unique_ptr<AppTrackingPlatformBase>> _appTrackingPlatforms;
};

class AppTrackingPlatformBase : public PlatformBase {
 public:
  virtual void SendEvent(const AppTrackingManager::EventInfo& info) = 0;
};

}  // namespace TarselGames::Marketing::AppTracking
