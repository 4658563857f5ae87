/*
 * Stores the configuration and announces Working before OnInitialize, so an adapter may complete
 * from inside it.
 */
#include "game/marketing/common/PlatformBase.h"

namespace TarselGames::Marketing {

void PlatformBase::Initialize(MarketingConfigs* configs) {
  _marketingConfigs = configs;
  _status.Begin();
  OnInitialize();
}

}  // namespace TarselGames::Marketing
