/*
 * Describes the marketing settings as a field table, tracks which copy is live and overlays remote
 * values on a copy. The table pairs each listed field with its name and, for some, the range it
 * may take. Installing a copy stores a bare pointer, so ownership stays with the caller.
 */
#include "game/marketing/common/MarketingConfigs.h"

#include "game/core/config/RemoteConfigHelper.h"

namespace TarselGames::Marketing {

const game::FieldTable<MarketingConfigs>& MarketingConfigs::Fields() {
  // Ranges keep a value the layer cannot work with out; they say nothing about taste.
  static const game::FieldTable<MarketingConfigs> table = {
      DR_FIELD(MarketingConfigs, IsAllAdsBlocked),
      DR_FIELD(MarketingConfigs, IsBannerAdsEnabled),
      DR_FIELD(MarketingConfigs, IsInterstitialAdsEnabled),
      DR_FIELD_IN(MarketingConfigs, InterstitialSafeDuration, 0, 86400),
      DR_FIELD(MarketingConfigs, InterstitialAutoShowAtLevelFinish),
      DR_FIELD(MarketingConfigs, InterstitialFirstLevelToDisplay),
      DR_FIELD(MarketingConfigs, InterstitialLevelFrequency),
      DR_FIELD(MarketingConfigs, IsRewardedAdsEnabled),
      DR_FIELD(MarketingConfigs, IsRewardedAdsBypassed),
      DR_FIELD_IN(MarketingConfigs, BannerDummyFakeLoadDuration, 0, 600),
      DR_FIELD_IN(MarketingConfigs, RewardedDummyFakeLoadDuration, 0, 600),
      DR_FIELD(MarketingConfigs, EnableRateUsPopup),
      DR_FIELD(MarketingConfigs, RateUsPopupRequiredLifetimeLevel),
      DR_FIELD(MarketingConfigs, RateUsPopupRequiredSessionLevel),
      DR_FIELD_IN(MarketingConfigs, MarketingManagerLogLevel, 0, 8),
  };
  return table;
}

void MarketingConfigs::Initialize() { s_instance = this; }

void MarketingConfigs::ClearInstance(const MarketingConfigs* configs) {
  // Passing a copy that has already been replaced leaves the newer live one in place.
  if (!configs || s_instance == configs) s_instance = nullptr;
}

void MarketingConfigs::ApplyRemoteConfig() {
  game::RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, true);
  // Set after the helper returns, whether or not it changed a value.
  _isRemoteConfigApplied = true;
}

}  // namespace TarselGames::Marketing
