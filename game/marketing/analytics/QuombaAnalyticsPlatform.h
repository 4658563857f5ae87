#pragma once
// QuombaAnalyticsPlatform: the adapter over the publisher's SDK, which initialises itself. Level
// calls carry the bag with "level_id" added; events and transactions go as they are; marketing
// events are not sent.
#include <memory>

#include "game/marketing/analytics/AnalyticsPlatformBase.h"
#include "game/marketing/analytics/AnalyticsSdks.h"

namespace TarselGames::Marketing::Analytics {

class QuombaAnalyticsPlatform final : public AnalyticsPlatformBase {
 public:
  explicit QuombaAnalyticsPlatform(std::shared_ptr<QuombaSdk> sdk = DesktopQuombaSdk()) : _sdk(std::move(sdk)) {}

  void SendEvent(const std::string& eventName, int level, const ParametersPtr& parameters) override;
  void SendMarketingEvent(const std::string&, int, const ParametersPtr&) override {}
  void LevelStarted(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void LevelCompleted(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void LevelFailed(int level, const std::string& levelID, const ParametersPtr& parameters) override;
  void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                   const std::string& source) override;

 protected:
  void OnInitialize() override { InitializeCompleted(true); }

 private:
  QuombaParameters LevelParameters(const std::string& levelID, const ParametersPtr& parameters) const;
  std::shared_ptr<QuombaSdk> _sdk;
};

}  // namespace TarselGames::Marketing::Analytics
