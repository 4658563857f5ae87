/*
 * Starts a marketing manager and ties its status to that of the platform adapters it launches.
 */
#include "game/marketing/common/ManagerBase.h"

#include "engine/core/Log.h"
#include "game/marketing/common/PlatformBase.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing {

void ManagerBase::Initialize(GameStatus* gameStatus, MarketingConfigs* configs) {
  _gameStatus = gameStatus;
  _marketingConfigs = configs;
  _status.Begin();
  OnInitialize();
}

void ManagerBase::InitializePlatform(PlatformBase& platform, const char* managerName, std::function<void()> onDone) {
  // Subscribing comes before Initialize so that an adapter finishing inside its own OnInitialize
  // is still heard.
  _platformSubscriptions.push_back(platform.OnInitializeStatusChanged().Subscribe(
      [this, managerName, onDone = std::move(onDone)](ProcessStatus status, const std::string&) {
        SDKLog::Info(engine::Str(managerName, " initialize status changed as ", ToString(status), "."));
        // A failed platform is logged and goes no further, so the manager keeps its current
        // status.
        if (status != ProcessStatus::Done) return;
        if (onDone) onDone();
        // A second platform reaching Done runs its own onDone, but this call then changes nothing.
        InitializeCompleted(true);
      }));
  platform.Initialize(_marketingConfigs);
}

}  // namespace TarselGames::Marketing
