/*
 * Stands between the game's advertisement requests and one platform adapter. A request is checked
 * against the configuration switches, readiness and cooldown, then stored and sent to the adapter;
 * the adapter's events later come back, find the stored request, run its callback and are passed
 * on to listeners. Update polls readiness, on which the Can methods depend, so no interstitial or
 * rewarded advertisement can be shown before the first poll that finds one ready. Shows pause the
 * game through the time scale, and their end restores it and restarts the interstitial cooldown.
 */
#include "game/marketing/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/marketing/ads/DummyAdPlatform.h"
#include "game/marketing/ads/QuombaAdPlatform.h"
#include "game/marketing/common/MarketingConfigs.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::Ads {

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
// The cooldown is measured in real time because the time scale is 0 while an advertisement shows.
double Now() { return engine::Time::RealTimeSinceStart(); }
}  // namespace

void AdsManager::OnCreate() {
  // The strip stays hidden until SetBannerVisibility shows it.
  if (engine::ui::Image* background = bannerBackground.Get()) background->sceneObject().SetActive(false);
  if (engine::ui::Canvas* c = canvas.Get()) _canvasRect = c->sceneObject().GetComponent<engine::ui::UIRect>();
}

void AdsManager::OnDestroyed() {
  // The adapter's events are cut off first, so none arrives while the manager's own events are
  // being cleared.
  _platformEvents.Clear();
  OnBannerLoadFinished.Clear();
  OnInterstitialLoadFinished.Clear();
  OnInterstitialReadyStateChanged.Clear();
  OnRewardedLoadFinished.Clear();
  OnRewardedReadyStateChanged.Clear();
  AdsManagerSeam::OnDestroyed();
}

std::unique_ptr<AdPlatformBase> AdsManager::CreatePlatform() {
  // A supplied factory wins over adPlatformKind; any kind other than Publisher gets the dummy.
  if (createPlatform) return createPlatform();
  if (adPlatformKind == AdPlatformKind::Publisher) return std::make_unique<QuombaAdPlatform>();
  auto dummy = std::make_unique<DummyAdPlatform>();
  dummy->Prepare(interstitialDummyPanel.Get(), rewardedDummyPanel.Get());
  return dummy;
}

void AdsManager::OnInitialize() {
  SDKLog::Info("AdsManager initialize started.");
  const MarketingConfigs& configs = *GetMarketingConfigs();
  // The switches are copied once, so later changes to the configuration do not reach them.
  // InterstitialSafeDuration, in contrast, is read at each check.
  _isAllAdsBlocked = configs.IsAllAdsBlocked;
  _isBannerAdsEnabled = configs.IsBannerAdsEnabled;
  _isInterstitialAdsEnabled = configs.IsInterstitialAdsEnabled;
  _isRewardedAdsEnabled = configs.IsRewardedAdsEnabled;
  _isRewardedAdsBypassed = configs.IsRewardedAdsBypassed;

  // Old subscriptions are dropped before the adapter they belong to is replaced, and no event is
  // handled twice after a second initialisation.
  _platformEvents.Clear();
  _adPlatform = CreatePlatform();
  if (!_adPlatform) return;  // stays Working: every request is refused
  AdPlatformBase& platform = *_adPlatform;
  // Subscribed before InitializePlatform, so reports the adapter makes while starting are heard
  // too.
  _platformEvents += platform.OnBannerLoadFinished.Subscribe(
      [this](bool success, const std::string& error) { AdPlatform_OnBannerLoadFinished(success, error); });
  _platformEvents += platform.OnInterstitialLoadFinished.Subscribe([this](bool success, const std::string& error) {
    SDKLog::Info("Interstitial load finished.");
    OnInterstitialLoadFinished.Invoke(success, error);
  });
  _platformEvents += platform.OnInterstitialShowStarted.Subscribe([this] { AdPlatform_OnInterstitialShowStarted(); });
  _platformEvents += platform.OnInterstitialShowCompleted.Subscribe(
      [this](bool success) { AdPlatform_OnInterstitialShowCompleted(success); });
  _platformEvents += platform.OnRewardedLoadFinished.Subscribe([this](bool success, const std::string& error) {
    SDKLog::Info("Rewarded load finished.");
    OnRewardedLoadFinished.Invoke(success, error);
  });
  _platformEvents += platform.OnRewardedShowStarted.Subscribe([this] { AdPlatform_OnRewardedShowStarted(); });
  _platformEvents += platform.OnRewardedShowCompleted.Subscribe(
      [this](bool success, bool rewardEarned) { AdPlatform_OnRewardedShowCompleted(success, rewardEarned); });
  // The banner rule is evaluated when the callback runs, not now, so a block set in the meantime
  // counts.
  InitializePlatform(platform, "AdsManager", [this] {
    if (BannersAllowed()) _adPlatform->LoadBanner();
  });
}

void AdsManager::Update() {
  if (!IsInitialized() || !_adPlatform) return;
  _adPlatform->OnUpdate();
  // The event is raised only on a change. The flag is stored first, so a listener that calls
  // CanShowInterstitialAd sees the new state.
  if (const bool ready = _adPlatform->IsInterstitialReady(); ready != _isInterstitialAdsReady) {
    _isInterstitialAdsReady = ready;
    OnInterstitialReadyStateChanged.Invoke(ready);
    SDKLog::Info(engine::Str("Interstitial ready state changed as ", Flag(ready), "."));
  }
  if (const bool ready = _adPlatform->IsRewardedReady(); ready != _isRewardedAdsReady) {
    _isRewardedAdsReady = ready;
    OnRewardedReadyStateChanged.Invoke(ready);
    SDKLog::Info(engine::Str("Rewarded ready state changed as ", Flag(ready), "."));
  }
}

// --- rules ---

bool AdsManager::IsInterstitialCooldownSafe() const {
  const MarketingConfigs* configs = GetMarketingConfigs();
  const double safe = configs ? configs->InterstitialSafeDuration : MarketingConfigs{}.InterstitialSafeDuration;
  // Either kind of advertisement restarts the wait. With a safe duration of 30, an interstitial
  // ended at 100 and a rewarded one at 120, the next interstitial is allowed from 150.
  return Now() - std::max(_interstitialLastShowCompletedTime, _rewardedLastShowCompletedTime) >= safe;
}

bool AdsManager::CanShowBannerAd() const { return IsInitialized() && BannersAllowed() && _isBannerAdsReady; }

bool AdsManager::CanShowInterstitialAd() const {
  return IsInitialized() && !_isAllAdsBlocked && !_isForcedAdsBlocked && _isInterstitialAdsEnabled &&
         _isInterstitialAdsReady && IsInterstitialCooldownSafe();
}

bool AdsManager::CanShowRewardedAd() const {
  // Neither the forced-ads block nor the cooldown applies here, since the player asks for these
  // advertisements.
  return IsInitialized() && !_isAllAdsBlocked && _isRewardedAdsEnabled && _isRewardedAdsReady;
}

int AdsManager::TotalWatchedInterstitialCount() const {
  return engine::Prefs::Main().GetInt(TotalWatchedInterstitialCountKey, 0);
}

int AdsManager::TotalWatchedRewardedCount() const {
  return engine::Prefs::Main().GetInt(TotalWatchedRewardedCountKey, 0);
}

// --- requests ---

void AdsManager::SetForcedAdsBlocked() {
  // Before initialisation the hide request below is rejected, but the flag is set all the same and
  // an existing adapter is still told to destroy its banner.
  _isForcedAdsBlocked = true;
  SetBannerVisibility(false);
  if (_adPlatform) _adPlatform->DestroyBanner();
  SDKLog::Info("Forced ads are blocked.");
}

void AdsManager::ShowInterstitial(InterstitialAdSource source, std::function<void()> onComplete) {
  if (CanShowInterstitialAd()) {
    // Stored before the adapter is called, because an adapter may report completion at once and
    // the handler takes the callback from here.
    _lastShowInterstitialData = {source, std::move(onComplete)};
    SDKLog::Info("Interstitial show request will be sent to ad platform.");
    _adPlatform->ShowInterstitial(source);
    return;
  }
  SDKLog::Info(engine::Str("Interstitial show request rejected. (IsInitialized:", Flag(IsInitialized()),
                           ", IsAllAdsBlocked:", Flag(_isAllAdsBlocked), ", IsForcedAdsBlocked:",
                           Flag(_isForcedAdsBlocked), ", IsInterstitialAdsEnabled:", Flag(_isInterstitialAdsEnabled),
                           ", IsInterstitialAdsReady:", Flag(_isInterstitialAdsReady),
                           ", IsInterstitialCooldownSafe:", Flag(IsInterstitialCooldownSafe()), ")"));
  // A refused request still runs the callback, so a caller waiting for it to continue is not left
  // hanging.
  if (onComplete) onComplete();
}

void AdsManager::ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                              std::function<void(bool)> onComplete) {
  if (CanShowRewardedAd()) {
    _lastShowRewardedData = {category, source, origin, std::move(onComplete)};
    // A bypassed request still had to pass CanShowRewardedAd, readiness included. It goes straight
    // to the completion handler, so the reward is paid, the total grows and the cooldown restarts,
    // but no show-started event is raised.
    if (_isRewardedAdsBypassed) {
      SDKLog::Info("Rewarded show request will be bypassed.");
      AdPlatform_OnRewardedShowCompleted(true, true);
    } else {
      SDKLog::Info("Rewarded show request will be sent to ad platform.");
      _adPlatform->ShowRewarded(category, source, origin);
    }
    return;
  }
  SDKLog::Info(engine::Str("Rewarded show request rejected. (IsInitialized:", Flag(IsInitialized()),
                           ", IsAllAdsBlocked:", Flag(_isAllAdsBlocked), ", IsRewardedAdsEnabled:",
                           Flag(_isRewardedAdsEnabled), ", IsRewardedAdsReady:", Flag(_isRewardedAdsReady), ")"));
  // A refusal answers false, so no reward is given.
  if (onComplete) onComplete(false);
}

// --- the adapter's reports ---

void AdsManager::AdPlatform_OnInterstitialShowStarted() {
  SDKLog::Info("Interstitial show started.");
  // The game is stopped before listeners hear of the show.
  engine::Time::SetTimeScale(0.f);
  OnInterstitialShowStarted.Invoke();
}

void AdsManager::AdPlatform_OnInterstitialShowCompleted(bool success) {
  SDKLog::Info(engine::Str("Interstitial show completed with result ", Flag(success), "."));
  // The scale is set to 1, not to the value it had before the show.
  engine::Time::SetTimeScale(1.f);
  // A failed show restarts the cooldown as well; only the watched total depends on success.
  _interstitialLastShowCompletedTime = Now();
  // Stored before the callback and the event, so both can read the new total.
  if (success) engine::Prefs::Main().SetInt(TotalWatchedInterstitialCountKey, TotalWatchedInterstitialCount() + 1);
  // The request is kept after its callback ran (a late second report runs it again).
  if (_lastShowInterstitialData.completeCallback) _lastShowInterstitialData.completeCallback();
  OnInterstitialShowCompleted.Invoke(success);
}

void AdsManager::AdPlatform_OnRewardedShowStarted() {
  SDKLog::Info("Rewarded show started.");
  engine::Time::SetTimeScale(0.f);
  // The adapter's event carries no origin, so it is taken from the stored request.
  OnRewardedShowStarted.Invoke(_lastShowRewardedData.origin);
}

void AdsManager::AdPlatform_OnRewardedShowCompleted(bool success, bool rewardEarned) {
  SDKLog::Info(engine::Str("Rewarded show completed with result ", Flag(success), " and reward earn status ",
                           Flag(rewardEarned), "."));
  engine::Time::SetTimeScale(1.f);
  _rewardedLastShowCompletedTime = Now();
  if (success) engine::Prefs::Main().SetInt(TotalWatchedRewardedCountKey, TotalWatchedRewardedCount() + 1);
  // The callback receives the reward flag, not success: an advertisement that was shown but earned
  // nothing answers false.
  if (_lastShowRewardedData.completeCallback) _lastShowRewardedData.completeCallback(rewardEarned);
  OnRewardedShowCompleted.Invoke(success, rewardEarned, _lastShowRewardedData.origin);
}

void AdsManager::AdPlatform_OnBannerLoadFinished(bool success, const std::string& error) {
  if (success) {
    SDKLog::Info("Banner load finished.");
    // Must be set before SetBannerVisibility, whose check requires it. A failed load leaves it
    // unchanged, so a banner loaded earlier still counts as ready.
    _isBannerAdsReady = true;
    if (IsInitialized() && BannersAllowed()) SetBannerVisibility(true);
  } else {
    SDKLog::Warning("Banner load failed : " + error);
  }
  OnBannerLoadFinished.Invoke(success, error);
}

// --- banner ---

void AdsManager::SetBannerVisibility(bool isVisible) {
  if (isVisible) {
    if (!CanShowBannerAd()) {
      SDKLog::Info(engine::Str(
          "Banner show request rejected. (IsInitialized:", Flag(IsInitialized()),
          ", IsAllAdsBlocked:", Flag(_isAllAdsBlocked), ", IsForcedAdsBlocked:", Flag(_isForcedAdsBlocked),
          ", IsBannerAdsEnabled:", Flag(_isBannerAdsEnabled), ", IsBannerAdsReady:", Flag(_isBannerAdsReady), ")"));
      // A refused show leaves the background as it was, whereas a refused hide goes on and
      // switches the background off.
      return;
    }
    SDKLog::Info("Banner show request will be sent to ad platform.");
    _adPlatform->ShowBanner();
  } else if (!IsInitialized()) {
    SDKLog::Info("Banner hide request rejected. AdsManager not initialized yet.");
  } else {
    SDKLog::Info("Banner hide request will be sent to ad platform.");
    _adPlatform->HideBanner();
  }
  // The manager's own strip is shown only if the adapter does not draw one.
  const bool backgroundShown =
      isVisible && _adPlatform && !_adPlatform->IsBannerBackgroundAutoHandled() && CanShowBannerAd();
  if (engine::ui::Image* background = bannerBackground.Get()) {
    background->sceneObject().SetActive(backgroundShown);
    // The height is updated on each pass, even when the strip is being hidden.
    if (auto* rect = background->sceneObject().GetComponent<engine::ui::UIRect>())
      rect->sizeDelta.y = BannerSafeHeight();
  }
  SDKLog::Info(engine::Str("Banner background visibility set as ", Flag(backgroundShown)));
}

float AdsManager::ScreenPixelToCanvasPixel(float pixels) const {
  const float screenHeight = static_cast<float>(engine::Input::ScreenHeight());
  const float canvasHeight = _canvasRect ? _canvasRect->Size().y : 0.f;
  if (screenHeight <= 0.f || canvasHeight <= 0.f) return pixels;  // no layout yet: one unit a pixel
  // With a canvas 1920 units high on a screen of 2400 pixels, 100 pixels become 80 units.
  return canvasHeight / screenHeight * pixels;
}

float AdsManager::DpToCanvasPixel(float dp) const {
  // At twice the reference density, 50 dp become 100 pixels. Fractions are rounded up so the strip
  // does not end short of the banner.
  return ScreenPixelToCanvasPixel(std::ceil(dp * engine::Input::ScreenDpi() / static_cast<float>(DpReferenceDpiValue)));
}

// Adds the inset below the safe area to the banner's height, both in canvas units. On a screen
// 2400 pixels high with a safe area at y 80 and 2240 high, the inset is 2400 - 2320 = 80 pixels; a
// negative result counts as 0. Without an adapter only the inset remains.
float AdsManager::BannerSafeHeight() const {
  const float bannerDp = _adPlatform ? _adPlatform->GetBannerHeight() : 0.f;
  const engine::SafeArea safe = engine::Platform::Current().GetSafeArea();
  // A platform that knows no screen (headless) has no inset either.
  const int bottomInset = safe.height > 0 ? engine::Input::ScreenHeight() - (safe.y + safe.height) : 0;
  return DpToCanvasPixel(bannerDp) + ScreenPixelToCanvasPixel(static_cast<float>(std::max(0, bottomInset)));
}

}  // namespace TarselGames::Marketing::Ads
