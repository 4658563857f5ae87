#pragma once
// PlatformBase: the base of every marketing platform adapter (ads, analytics, app tracking).
// Initialize(configs) stores the configuration, announces Working and runs OnInitialize; the adapter
// reports the outcome with InitializeCompleted.
#include <string>

#include "game/marketing/common/InitializeStatus.h"

namespace TarselGames::Marketing {

class MarketingConfigs;

class PlatformBase {
 public:
  virtual ~PlatformBase() = default;
  void Initialize(MarketingConfigs* configs);

  ProcessStatus InitializeStatus() const { return _status.Status(); }
  bool IsInitialized() const { return _status.IsInitialized(); }
  MarketingConfigs* GetMarketingConfigs() const { return _marketingConfigs; }
  engine::Event<ProcessStatus, std::string>& OnInitializeStatusChanged() { return _status.OnInitializeStatusChanged; }

 protected:
  virtual void OnInitialize() = 0;
  void InitializeCompleted(bool success, const std::string& error = {}) { _status.Complete(success, error); }

 private:
  Marketing::InitializeStatus _status;
  MarketingConfigs* _marketingConfigs = nullptr;
};

}  // namespace TarselGames::Marketing
