#pragma once
// AdsManager: the one place that decides whether an advertisement may be shown, over one adapter.
//
// - Configuration: the blocked, enabled and bypassed flags are copied from MarketingConfigs when the
//   manager initialises; until the adapter reports Done every request is refused.
// - Forced ads (banners, interstitials) are blocked once by the marketing manager for the whole run;
//   rewarded advertisements are not affected.
// - Readiness is learned only by polling the adapter each frame; a change raises its event.
// - Interstitials keep InterstitialSafeDuration seconds of real time after the last completed
//   interstitial or rewarded advertisement (both start at 0: none in the first seconds of a run).
// - While an advertisement shows the time scale is 0; every completion sets it back to 1, counts a
//   success in the preferences store, runs the request's callback and raises the completed event.
// - A refused request is logged with the flags that refused it and completes at once (rewarded: false).
// The adapter is made at initialisation: the publisher's unless told otherwise; the test platform
// takes the two dummy panels set here.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/marketing/ads/AdPlatformBase.h"
#include "game/marketing/ads/AdsManagerSeam.h"
#include "game/marketing/ads/DummyAdPanels.h"

namespace TarselGames::Marketing::Ads {

enum class AdPlatformKind { Publisher, Dummy };

class AdsManager final : public AdsManagerSeam {
 public:
  static constexpr const char* TotalWatchedInterstitialCountKey = "TotalWatchedInterstitialCount";
  static constexpr const char* TotalWatchedRewardedCountKey = "TotalWatchedRewardedCount";
  static constexpr int DpReferenceDpiValue = 160;

  engine::Ref<engine::ui::Canvas> canvas;                      // holds the banner background
  engine::Ref<engine::ui::Image> bannerBackground;             // the strip behind the banner; inactive at creation
  engine::Ref<InterstitialDummyPanel> interstitialDummyPanel;  // the test platform's only
  engine::Ref<RewardedDummyPanel> rewardedDummyPanel;
  AdPlatformKind adPlatformKind = AdPlatformKind::Publisher;
  // When set, makes the adapter in place of `adPlatformKind` (an adapter a test drives itself).
  std::function<std::unique_ptr<AdPlatformBase>()> createPlatform;

  // --- requests ---
  void SetForcedAdsBlocked() override;
  void ShowInterstitial(InterstitialAdSource source, std::function<void()> onComplete) override;
  // onComplete(rewardEarned) after the advertisement, or onComplete(false) at once when refused.
  void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                    std::function<void(bool)> onComplete);
  void SetBannerVisibility(bool isVisible);

  // --- state ---
  bool IsAllAdsBlocked() const { return _isAllAdsBlocked; }
  bool IsForcedAdsBlocked() const { return _isForcedAdsBlocked; }
  bool IsRewardedAdsBypassed() const { return _isRewardedAdsBypassed; }
  bool IsBannerAdsEnabled() const { return _isBannerAdsEnabled; }
  bool IsInterstitialAdsEnabled() const { return _isInterstitialAdsEnabled; }
  bool IsRewardedAdsEnabled() const { return _isRewardedAdsEnabled; }
  bool IsBannerAdsReady() const { return _isBannerAdsReady; }
  bool IsInterstitialAdsReady() const { return _isInterstitialAdsReady; }
  bool IsRewardedAdsReady() const { return _isRewardedAdsReady; }
  bool IsInterstitialCooldownSafe() const;
  bool CanShowBannerAd() const;
  bool CanShowInterstitialAd() const;
  bool CanShowRewardedAd() const;
  bool IsInterstitialAutoHandled() const override { return _adPlatform && _adPlatform->IsInterstitialAutoHandled(); }
  int TotalWatchedInterstitialCount() const override;
  int TotalWatchedRewardedCount() const override;
  engine::ui::UIRect* CanvasRectTransform() const { return _canvasRect; }
  // Canvas units kept free at the bottom for the banner: its height plus the screen's bottom inset.
  float BannerSafeHeight() const;
  AdPlatformBase* AdPlatform() const { return _adPlatform.get(); }

  engine::Event<bool, std::string> OnBannerLoadFinished;        // success, error
  engine::Event<bool, std::string> OnInterstitialLoadFinished;  // success, error
  engine::Event<bool> OnInterstitialReadyStateChanged;
  engine::Event<bool, std::string> OnRewardedLoadFinished;  // success, error
  engine::Event<bool> OnRewardedReadyStateChanged;

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;

 private:
  std::unique_ptr<AdPlatformBase> CreatePlatform();
  void AdPlatform_OnBannerLoadFinished(bool success, const std::string& error);
  void AdPlatform_OnInterstitialShowStarted();
  void AdPlatform_OnInterstitialShowCompleted(bool success);
  void AdPlatform_OnRewardedShowStarted();
  void AdPlatform_OnRewardedShowCompleted(bool success, bool rewardEarned);
  // Nothing blocks banners and they are enabled (readiness and status apart).
  bool BannersAllowed() const { return !_isAllAdsBlocked && !_isForcedAdsBlocked && _isBannerAdsEnabled; }
  float ScreenPixelToCanvasPixel(float pixels) const;
  float DpToCanvasPixel(float dp) const;

  std::unique_ptr<AdPlatformBase> _adPlatform;
  engine::SubscriptionBag _platformEvents;
  engine::ui::UIRect* _canvasRect = nullptr;
  bool _isAllAdsBlocked = false;
  bool _isForcedAdsBlocked = false;
  bool _isRewardedAdsBypassed = false;
  bool _isBannerAdsEnabled = true;
  bool _isInterstitialAdsEnabled = true;
  bool _isRewardedAdsEnabled = true;
  bool _isBannerAdsReady = false;
  bool _isInterstitialAdsReady = false;
  bool _isRewardedAdsReady = false;
  ShowInterstitialData _lastShowInterstitialData;
  ShowRewardedData _lastShowRewardedData;
  double _interstitialLastShowCompletedTime = 0.0;
  double _rewardedLastShowCompletedTime = 0.0;
};

}  // namespace TarselGames::Marketing::Ads
