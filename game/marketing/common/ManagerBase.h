#pragma once
// ManagerBase: the base of the marketing managers (ads, analytics, app tracking, native).
// Initialize(gameStatus, configs) stores both, announces Working and runs OnInitialize; the manager
// reports the outcome with InitializeCompleted. The status event is cleared on destruction.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/marketing/common/InitializeStatus.h"

namespace TarselGames::Marketing {

class GameStatus;
class MarketingConfigs;
class PlatformBase;

class ManagerBase : public engine::Component {
 public:
  void Initialize(GameStatus* gameStatus, MarketingConfigs* configs);

  ProcessStatus InitializeStatus() const { return _status.Status(); }
  bool IsInitialized() const { return _status.IsInitialized(); }
  engine::Event<ProcessStatus, std::string>& OnInitializeStatusChanged() { return _status.OnInitializeStatusChanged; }

  void OnDestroyed() override { _status.OnInitializeStatusChanged.Clear(); }

 protected:
  virtual void OnInitialize() = 0;
  void InitializeCompleted(bool success, const std::string& error = {}) { _status.Complete(success, error); }

  // Hears the platform's status (logging "<managerName> initialize status changed as <status>.")
  // and completes this manager with success on the first platform that is Done (after `onDone`,
  // when given); then initialises it.
  void InitializePlatform(PlatformBase& platform, const char* managerName, std::function<void()> onDone = {});

  GameStatus* GetGameStatus() const { return _gameStatus; }
  MarketingConfigs* GetMarketingConfigs() const { return _marketingConfigs; }

 private:
  Marketing::InitializeStatus _status;
  GameStatus* _gameStatus = nullptr;
  MarketingConfigs* _marketingConfigs = nullptr;
  std::vector<engine::Subscription> _platformSubscriptions;
};

}  // namespace TarselGames::Marketing
