/*
 * Builds the shared configuration and game status, hands both to the managers, and then works as a
 * switchboard. Level states from the game status go out to analytics, the rating prompt, the
 * level-end interstitial and app tracking, while show events from the ads manager come back to
 * analytics and app tracking. A manager may be absent, so each reference is looked up and checked
 * at the moment it is used. Handlers rely on _configs and _gameStatus, which InitializeLayer sets
 * before it subscribes.
 */
#include "game/marketing/MarketingManager.h"

#include "engine/core/Log.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing {

// The manager created last becomes the instance, which is why OnDestroyed clears the reference
// only while it still names this object.
void MarketingManager::OnCreate() { s_instance = this; }

void MarketingManager::OnDestroyed() {
  // The handlers capture this, so their subscriptions go before the rest is taken down.
  _subscriptions.clear();
  // Only the copy made by InitializeLayer is withdrawn; a configuration that was already live is
  // left in place.
  if (_runtimeConfigs) MarketingConfigs::ClearInstance(_runtimeConfigs.get());
  if (s_instance.Get() == this) s_instance = nullptr;
}

void MarketingManager::Initialize() {
  if (MarketingManager* manager = Instance()) manager->InitializeLayer();
  else engine::LogDebug("marketing: this scene has no marketing manager; nothing is reported");
}

GameStatus* MarketingManager::GetGameStatus() {
  MarketingManager* manager = Instance();
  return manager ? manager->_gameStatus.get() : nullptr;
}
// Null when there is no manager, and also when the manager has no ads manager assigned.
Ads::AdsManagerSeam* MarketingManager::Ads() { return Instance() ? Instance()->adsManager.Get() : nullptr; }
Analytics::AnalyticsManager* MarketingManager::Analytics() {
  return Instance() ? Instance()->analyticsManager.Get() : nullptr;
}
AppTracking::AppTrackingManager* MarketingManager::AppTracking() {
  return Instance() ? Instance()->appTrackingManager.Get() : nullptr;
}
Native::NativeManager* MarketingManager::Native() { return Instance() ? Instance()->nativeManager.Get() : nullptr; }

void MarketingManager::InitializeLayer() {
  // Repeated calls stop here; otherwise each handler would be subscribed again and milestones
  // would be reported twice.
  if (_isInitialized) return;
  if (MarketingConfigs* live = MarketingConfigs::Instance()) {
    _configs = live;
  } else {
    // The asset is copied by value, so remote values change the copy and not the authored asset.
    // Without an asset the defaults of MarketingConfigs are used.
    _runtimeConfigs = std::make_unique<MarketingConfigs>(marketingConfigs ? *marketingConfigs : MarketingConfigs{});
    _runtimeConfigs->Initialize();
    _runtimeConfigs->ApplyRemoteConfig();
    _configs = _runtimeConfigs.get();
  }
  // Set before the first message, so the start-up messages already follow the configured level.
  SDKLog::SetLogLevel(static_cast<LogLevel>(_configs->MarketingManagerLogLevel));
  SDKLog::Info("MarketingManager initialize started.");

  _gameStatus = std::make_unique<GameStatus>();
  _subscriptions.push_back(_gameStatus->OnTotalPlayTimeInMinutesChanged.Subscribe([this](int minutes) {
    if (auto* tracking = appTrackingManager.Get()) tracking->SendTimeSpentEvent(minutes);
  }));
  _subscriptions.push_back(_gameStatus->OnCurrentGameStateChanged.Subscribe(
      [this](GameStatus::GameState state, ParametersPtr parameters) {
        GameStatus_OnCurrentGameStateChanged(state, parameters);
      }));

  if (auto* analytics = analyticsManager.Get()) analytics->Initialize(_gameStatus.get(), _configs);
  if (auto* tracking = appTrackingManager.Get()) tracking->Initialize(_gameStatus.get(), _configs);
  if (auto* ads = adsManager.Get()) {
    ads->Initialize(_gameStatus.get(), _configs);
    // Subscribed after Initialize, so an event raised inside that call would not reach analytics.
    _subscriptions.push_back(ads->OnInterstitialShowStarted.Subscribe([this] {
      if (auto* analytics = analyticsManager.Get()) analytics->InterstitialStarted();
    }));
    _subscriptions.push_back(
        ads->OnInterstitialShowCompleted.Subscribe([this](bool success) { AdsManager_OnInterstitialShowCompleted(success); }));
    _subscriptions.push_back(ads->OnRewardedShowStarted.Subscribe([this](std::string origin) {
      if (auto* analytics = analyticsManager.Get()) analytics->RewardedStarted(origin);
    }));
    // The reward flag is dropped here: analytics and tracking go by success alone.
    _subscriptions.push_back(ads->OnRewardedShowCompleted.Subscribe(
        [this](bool success, bool, std::string origin) { AdsManager_OnRewardedShowCompleted(success, origin); }));
    // In AdsManager this makes CanShowInterstitialAd false, so a level-end interstitial is refused
    // there, while rewarded advertisements are unaffected.
    ads->SetForcedAdsBlocked();
  }
  if (auto* native = nativeManager.Get()) native->Initialize(_gameStatus.get(), _configs);

  // Set last, so Update starts ticking the game status once it exists and the managers are set up.
  _isInitialized = true;
  SDKLog::Info("MarketingManager initialized.");
}

void MarketingManager::Update() {
  if (_isInitialized) _gameStatus->OnUpdate();
}

bool MarketingManager::IsInterstitialAutoHandled() const {
  const auto* ads = adsManager.Get();
  return ads && ads->IsInterstitialAutoHandled();
}

void MarketingManager::GameStatus_OnCurrentGameStateChanged(GameStatus::GameState state,
                                                           const ParametersPtr& parameters) {
  const int level = _gameStatus->CurrentReadableLevelIndex();
  const int sessionLevel = _gameStatus->CurrentReadableLevelIndexForSession();
  const std::string& id = _gameStatus->CurrentLevelUniqueID();
  auto* analytics = analyticsManager.Get();
  switch (state) {
    case GameStatus::GameState::Menu:
      // Both limits must be met. With limits of 5 and 2, level 7 as the first of the session does
      // not ask, but level 8 as the second does.
      if (level >= _configs->RateUsPopupRequiredLifetimeLevel && sessionLevel >= _configs->RateUsPopupRequiredSessionLevel)
        if (auto* native = nativeManager.Get()) native->TryShowRateUsPopup();
      break;
    case GameStatus::GameState::Gameplay:
      if (analytics) analytics->LevelStarted(level, id, parameters);
      break;
    case GameStatus::GameState::FinishSuccess:
      // When interstitials are auto-handled, the level end is reported by OnUnload instead, so it
      // is not counted twice.
      if (analytics && !IsInterstitialAutoHandled()) analytics->LevelCompleted(level, id, parameters);
      break;
    case GameStatus::GameState::FinishFail:
      if (analytics && !IsInterstitialAutoHandled()) analytics->LevelFailed(level, id, parameters);
      break;
    case GameStatus::GameState::Unload:
      OnUnload(parameters);
      break;
    case GameStatus::GameState::None:
      break;
  }
}

void MarketingManager::OnUnload(const ParametersPtr& parameters) {
  const int level = _gameStatus->CurrentReadableLevelIndex();
  if (IsInterstitialAutoHandled()) {
    if (auto* analytics = analyticsManager.Get())
      analytics->LevelCompleted(level, _gameStatus->CurrentLevelUniqueID(), parameters);
  } else if (_configs->InterstitialAutoShowAtLevelFinish && level >= _configs->InterstitialFirstLevelToDisplay) {
    // The session level is used, not the lifetime level. A frequency of 3 asks at session levels
    // 3, 6 and 9; session level 4 leaves a remainder of 1 and asks for nothing.
    const int frequency = _configs->InterstitialLevelFrequency;
    // A frequency of 0 never matches (and must not divide).
    if (frequency != 0 && _gameStatus->CurrentReadableLevelIndexForSession() % frequency == 0)
      if (auto* ads = adsManager.Get()) ads->ShowInterstitial(Ads::InterstitialAdSource::LevelComplete, {});
  }
  // Sent on every unload, whichever branch ran above.
  if (auto* tracking = appTrackingManager.Get()) tracking->SendLevelCompleteEvent(level);
}

void MarketingManager::AdsManager_OnInterstitialShowCompleted(bool success) {
  auto* analytics = analyticsManager.Get();
  // Without analytics the method ends here, so app tracking is not told either.
  if (!analytics) return;
  if (!success) return analytics->InterstitialFailed();
  analytics->InterstitialCompleted();
  // AdsManager stores the new total before it raises this event, so the count includes the show
  // just finished: after 4 earlier ones, 5 is sent.
  if (auto* tracking = appTrackingManager.Get())
    if (auto* ads = adsManager.Get()) tracking->SendInterstitialWatchedEvent(ads->TotalWatchedInterstitialCount());
}

void MarketingManager::AdsManager_OnRewardedShowCompleted(bool success, const std::string& origin) {
  auto* analytics = analyticsManager.Get();
  if (!analytics) return;
  if (!success) return analytics->RewardedFailed(origin);
  analytics->RewardedCompleted(origin);
  if (auto* tracking = appTrackingManager.Get())
    if (auto* ads = adsManager.Get()) tracking->SendRewardedWatchedEvent(ads->TotalWatchedRewardedCount());
}

}  // namespace TarselGames::Marketing
