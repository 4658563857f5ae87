/*
 * Answers advertisement requests from two panels and the game clock. Prepare ties the panels'
 * events to the started and finished reports, so a show's result arrives when its panel closes,
 * not when the show call returns. Fake loading is a comparison of times, made on each update for
 * the banner and on each query for rewarded advertisements.
 */
#include "game/marketing/ads/DummyAdPlatform.h"

#include "engine/core/Time.h"
#include "game/marketing/common/MarketingConfigs.h"

namespace TarselGames::Marketing::Ads {

void DummyAdPlatform::Prepare(InterstitialDummyPanel* interstitialPanel, RewardedDummyPanel* rewardedPanel) {
  _interstitialPanel = interstitialPanel;
  _rewardedPanel = rewardedPanel;
  // Old subscriptions go first, so preparing again with the same panels does not report each show
  // twice.
  _panelEvents.Clear();
  if (interstitialPanel) {
    interstitialPanel->Initialize();
    _panelEvents += interstitialPanel->OnShown.Subscribe([this] { InterstitialShowStarted(); });
    _panelEvents += interstitialPanel->OnClosed.Subscribe([this] { InterstitialShowFinished(true); });
  }
  if (rewardedPanel) {
    rewardedPanel->Initialize();
    _panelEvents += rewardedPanel->OnShown.Subscribe([this] {
      // The wait restarts when the panel appears, not when it is requested: shown at 10 with the 4
      // s fallback, the next is ready from 14.
      _rewardedDummyLastShowStartTime = engine::Time::GameTime();
      RewardedShowStarted();
    });
    _panelEvents +=
        rewardedPanel->OnClosed.Subscribe([this](bool rewardEarned) { RewardedShowFinished(true, rewardEarned); });
  }
}

void DummyAdPlatform::OnInitialize() {
  _rewardedDummyLastShowStartTime = engine::Time::GameTime();
  _bannerDummyLoadCompleteEventSent = false;
  InitializeCompleted(true);
}

void DummyAdPlatform::LoadBanner() { _bannerDummyLastLoadRequestTime = engine::Time::GameTime(); }

void DummyAdPlatform::OnUpdate() {
  // Once the event is sent, later LoadBanner calls bring no other; only OnInitialize clears the
  // flag.
  if (_bannerDummyLoadCompleteEventSent || _bannerDummyLastLoadRequestTime < 0.0) return;
  const MarketingConfigs* configs = GetMarketingConfigs();
  const double duration = configs ? configs->BannerDummyFakeLoadDuration : 3.0;
  if (engine::Time::GameTime() - _bannerDummyLastLoadRequestTime < duration) return;
  _bannerDummyLoadCompleteEventSent = true;
  BannerLoadFinished(true);
}

void DummyAdPlatform::ShowInterstitial(InterstitialAdSource) {
  if (InterstitialDummyPanel* panel = _interstitialPanel.Get()) return panel->ShowPanel();
  InterstitialShowFinished(false);
}

bool DummyAdPlatform::IsRewardedReady() const {
  const MarketingConfigs* configs = GetMarketingConfigs();
  const double duration = configs ? configs->RewardedDummyFakeLoadDuration : 4.0;
  return engine::Time::GameTime() - _rewardedDummyLastShowStartTime >= duration;
}

void DummyAdPlatform::ShowRewarded(RewardedAdCategory, RewardedAdSource, const std::string&) {
  if (RewardedDummyPanel* panel = _rewardedPanel.Get()) return panel->ShowPanel();
  RewardedShowFinished(false, false);
}

}  // namespace TarselGames::Marketing::Ads
