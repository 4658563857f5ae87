#pragma once
// BrixelAnalyticsPlatform: the adapter over the second analytics SDK. Level calls become progression
// events (the level number and the level identifier as texts; the bag is not sent); events become
// custom events with "LevelIndex" and every entry of the bag as text. Marketing events and
// transactions are not sent.
#include <map>
#include <memory>

#include "game/marketing/analytics/AnalyticsPlatformBase.h"
#include "game/marketing/analytics/AnalyticsSdks.h"

namespace TarselGames::Marketing::Analytics {

class BrixelAnalyticsPlatform final : public AnalyticsPlatformBase {
 public:
  explicit BrixelAnalyticsPlatform(std::shared_ptr<BrixelSdk> sdk = DesktopBrixelSdk()) : _sdk(std::move(sdk)) {}

  void SendEvent(const std::string& eventName, int level, const ParametersPtr& parameters) override;
  void SendMarketingEvent(const std::string&, int, const ParametersPtr&) override {}
  void LevelStarted(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void LevelCompleted(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void LevelFailed(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void Transaction(const std::string&, int, long long, long long, const std::string&) override {}

 protected:
  void OnInitialize() override;

 private:
  void Progression(BrixelSdk::ProgressionStatus status, const char* word, int level, const std::string& levelID);
  void Add(const std::string& key, std::string value);

  std::shared_ptr<BrixelSdk> _sdk;
  std::map<std::string, std::string> _tempDictionary;
};

}  // namespace TarselGames::Marketing::Analytics
