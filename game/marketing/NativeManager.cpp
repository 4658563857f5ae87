/*
 * Runs the rating prompt as a chain: check the conditions, request a review flow, launch it, then
 * store that it was shown. The session flag limits attempts in this run, and the stored preference
 * stops them in later runs.
 */
#include "game/marketing/NativeManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/marketing/common/MarketingConfigs.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::Native {

namespace {
// A missing preference reads as 0, meaning not shown yet.
bool IsShownStored() { return engine::Prefs::Main().GetInt(NativeManager::IsRateUsPopupShownKey, 0) == 1; }
}  // namespace

void NativeManager::OnInitialize() {
  SDKLog::Info("NativeManager initialize started.");
  SDKLog::Info(engine::Str("Rate us popup ever shown status : ", IsShownStored() ? "True" : "False"));
  _reviewManager = createReviewClient ? createReviewClient() : std::make_unique<DesktopStoreReviewClient>();
  InitializeCompleted(true);
  SDKLog::Info("NativeManager initialize done.");
}

void NativeManager::ShowFailed(const std::string& error) {
  SDKLog::Error(engine::Str("Android show rate us failed : ", error, "!"));
}

void NativeManager::TryShowRateUsPopup() {
  const MarketingConfigs* configs = GetMarketingConfigs();
  if (!IsInitialized() || !configs || !configs->EnableRateUsPopup || IsShownStored() ||
      _isRateUsPopupTriedToBeShownInSession || !_reviewManager)
    return;
  // Set before the request, so a failed attempt also uses up the session's one try.
  _isRateUsPopupTriedToBeShownInSession = true;
  SDKLog::Info("Store Review Popup requested.");
  _reviewManager->RequestReviewFlow([this](const std::string& requestError) {
    if (!requestError.empty()) return ShowFailed(requestError);
    // Launched from inside the request's answer, because a flow can only be launched once the
    // request has succeeded.
    _reviewManager->LaunchReviewFlow([this](const std::string& launchError) {
      if (!launchError.empty()) return ShowFailed(launchError);
      // Reached only when both steps gave an empty error.
      engine::Prefs::Main().SetInt(IsRateUsPopupShownKey, 1);
    });
  });
}

}  // namespace TarselGames::Marketing::Native
