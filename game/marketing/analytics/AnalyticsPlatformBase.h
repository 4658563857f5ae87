#pragma once
// AnalyticsPlatformBase: one analytics adapter. The manager passes every call to every adapter in
// order, whatever its status; an adapter drops what its SDK does not take.
#include <string>

#include "game/marketing/common/Parameters.h"
#include "game/marketing/common/PlatformBase.h"

namespace TarselGames::Marketing::Analytics {

class AnalyticsPlatformBase : public PlatformBase {
 public:
  virtual void SendEvent(const std::string& eventName, int readableLinearLevelIndex, const ParametersPtr& parameters) = 0;
  virtual void SendMarketingEvent(const std::string& eventName, int readableLinearLevelIndex,
                                  const ParametersPtr& parameters) = 0;
  virtual void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, const ParametersPtr& parameters) = 0;
  virtual void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID,
                              const ParametersPtr& parameters) = 0;
  virtual void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, const ParametersPtr& parameters) = 0;
  virtual void Transaction(const std::string& type, int readableLinearLevelIndex, long long amount,
                           long long finalAmount, const std::string& source) = 0;
};

// The fallback when no adapter is configured: ready at once, every call does nothing.
class DummyAnalyticsPlatform final : public AnalyticsPlatformBase {
 public:
  void SendEvent(const std::string&, int, const ParametersPtr&) override {}
  void SendMarketingEvent(const std::string&, int, const ParametersPtr&) override {}
  void LevelStarted(int, const std::string&, const ParametersPtr&) override {}
  void LevelCompleted(int, const std::string&, const ParametersPtr&) override {}
  void LevelFailed(int, const std::string&, const ParametersPtr&) override {}
  void Transaction(const std::string&, int, long long, long long, const std::string&) override {}

 protected:
  void OnInitialize() override { InitializeCompleted(true); }
};

}  // namespace TarselGames::Marketing::Analytics
