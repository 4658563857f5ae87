#pragma once
// AnalyticsManager: turns game and marketing happenings into analytics events and passes each one
// to every adapter, in list order and whatever their status (the catalogue of names and keys is in
// AnalyticsManager.cpp). The manager is Done once the first adapter is; a failing adapter changes
// nothing. Reached through MarketingManager::Analytics().
//
// The adapters are Brixel then Quomba, over the desktop SDK stand-ins; `createPlatforms` (set by
// the scene or a test before Initialize) builds another list. An empty list gets the dummy adapter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/marketing/analytics/AnalyticsPlatformBase.h"
#include "game/marketing/common/ManagerBase.h"

namespace TarselGames::Marketing::Analytics {

using AnalyticsPlatformList = std::vector<std::unique_ptr<AnalyticsPlatformBase>>;

class AnalyticsManager final : public ManagerBase {
 public:
  std::function<AnalyticsPlatformList()> createPlatforms;

  void SendEvent(const std::string& eventName, int readableLinearLevelIndex, ParametersPtr parameters = {});
  void SendMarketingEvent(const std::string& eventName, int readableLinearLevelIndex, ParametersPtr parameters = {});
  void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, ParametersPtr parameters = {});
  void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID, ParametersPtr parameters = {});
  void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, ParametersPtr parameters = {});
  void Transaction(const std::string& type, long long amount, long long finalAmount, const std::string& source);

  void PopupShown(const std::string& origin, ParametersPtr parameters = {});
  void PopupAccepted(const std::string& origin, ParametersPtr parameters = {});
  void PopupRejected(const std::string& origin, ParametersPtr parameters = {});
  void ButtonTapped(const std::string& origin, ParametersPtr parameters = {});
  void InterstitialStarted(ParametersPtr parameters = {});
  void InterstitialCompleted(ParametersPtr parameters = {});
  void InterstitialFailed(ParametersPtr parameters = {});
  void RewardedStarted(const std::string& origin, ParametersPtr parameters = {});
  void RewardedCompleted(const std::string& origin, ParametersPtr parameters = {});
  void RewardedFailed(const std::string& origin, ParametersPtr parameters = {});

  const AnalyticsPlatformList& AnalyticsPlatforms() const { return _platforms; }

 protected:
  void OnInitialize() override;

 private:
  int CurrentLevel() const;
  // Adds "activity_name" = origin to the bag (a new one when none) and sends it at the current level.
  void ActivityEvent(const char* eventName, const std::string& origin, ParametersPtr parameters, bool marketing = false);
  template <typename Call>
  void ForEachPlatform(Call call) {
    for (const auto& platform : _platforms) call(*platform);
  }

  AnalyticsPlatformList _platforms;
};

}  // namespace TarselGames::Marketing::Analytics
