#pragma once
// MarketingManager: starts the marketing layer and routes the game's milestones through it.
//
// The game talks to the layer in three ways only: Initialize() once after loading; the four level
// calls on GameStatus(); and the managers reached through Ads(), Analytics(), AppTracking() and
// Native(). Start-up order: configuration (a run-time copy of `marketingConfigs` with remote values,
// unless one is live), the log level, the game status, analytics, app tracking, ads (whose show
// events are heard, then forced ads are blocked for the run), native.
//
// Routing of the game status's states (L: the level number, S: the session level):
//   Menu           rating prompt when L >= RateUsPopupRequiredLifetimeLevel and S >= RateUsPopupRequiredSessionLevel
//   Gameplay       analytics LevelStarted
//   FinishSuccess  analytics LevelCompleted, unless the ad platform reports level ends itself
//   FinishFail     analytics LevelFailed, unless the same
//   Unload         when auto-handled: analytics LevelCompleted (every level, won or lost); otherwise
//                  the level-end interstitial when the configuration asks for it; then app tracking
// The accessors answer null while there is no manager (scenes without the marketing layer).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/marketing/NativeManager.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/marketing/analytics/AppTrackingManager.h"
#include "game/marketing/ads/AdsManagerSeam.h"
#include "game/marketing/common/GameStatus.h"
#include "game/marketing/common/MarketingConfigs.h"

namespace TarselGames::Marketing {

class MarketingManager final : public engine::Component {
 public:
  engine::Ref<Ads::AdsManagerSeam> adsManager;
  engine::Ref<Analytics::AnalyticsManager> analyticsManager;
  engine::Ref<AppTracking::AppTrackingManager> appTrackingManager;
  engine::Ref<Native::NativeManager> nativeManager;
  std::shared_ptr<MarketingConfigs> marketingConfigs;  // the authored asset

  static MarketingManager* Instance() { return s_instance.Get(); }
  static void Initialize();

  static GameStatus* GetGameStatus();
  static Ads::AdsManagerSeam* Ads();
  static Analytics::AnalyticsManager* Analytics();
  static AppTracking::AppTrackingManager* AppTracking();
  static Native::NativeManager* Native();

  bool IsInitialized() const { return _isInitialized; }

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  void InitializeLayer();
  void GameStatus_OnCurrentGameStateChanged(GameStatus::GameState state, const ParametersPtr& parameters);
  void OnUnload(const ParametersPtr& parameters);
  bool IsInterstitialAutoHandled() const;
  void AdsManager_OnInterstitialShowCompleted(bool success);
  void AdsManager_OnRewardedShowCompleted(bool success, const std::string& origin);

  bool _isInitialized = false;
  std::unique_ptr<GameStatus> _gameStatus;
  std::unique_ptr<MarketingConfigs> _runtimeConfigs;
  MarketingConfigs* _configs = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  static inline engine::Ref<MarketingManager> s_instance;
};

}  // namespace TarselGames::Marketing
