#pragma once
// MarketingConfigs: the marketing layer's tuning (shipped in the data tree's config/marketing_configs.json).
// Every public field is a remote-configuration key under its own name. One copy is live at a time
// (Instance()), installed by the marketing manager at start-up; tests install their own.
#include <memory>

#include "game/core/config/FieldTable.h"
#include "game/marketing/common/LogLevel.h"

namespace TarselGames::Marketing {

class MarketingConfigs {
 public:
  bool IsAllAdsBlocked = false;
  bool IsBannerAdsEnabled = true;
  bool IsInterstitialAdsEnabled = true;
  float InterstitialSafeDuration = 30.f;  // seconds between an interstitial or rewarded ad and the next
  bool InterstitialAutoShowAtLevelFinish = false;
  int InterstitialFirstLevelToDisplay = 2;
  int InterstitialLevelFrequency = 1;
  bool IsRewardedAdsEnabled = true;
  bool IsRewardedAdsBypassed = false;
  float BannerDummyFakeLoadDuration = 3.f;
  float RewardedDummyFakeLoadDuration = 4.f;
  bool EnableRateUsPopup = true;
  int RateUsPopupRequiredLifetimeLevel = 5;
  int RateUsPopupRequiredSessionLevel = 2;
  int MarketingManagerLogLevel = static_cast<int>(LogLevel::Error);

  static const game::FieldTable<MarketingConfigs>& Fields();

  bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }

  // Makes this copy the live one. The caller keeps it alive while it is live.
  void Initialize();
  void ApplyRemoteConfig();

  static MarketingConfigs* Instance() { return s_instance; }
  // Clears the live copy (a new run, tests) when it is `configs`, or unconditionally for null.
  static void ClearInstance(const MarketingConfigs* configs = nullptr);

 private:
  bool _isRemoteConfigApplied = false;
  static inline MarketingConfigs* s_instance = nullptr;
};

}  // namespace TarselGames::Marketing
