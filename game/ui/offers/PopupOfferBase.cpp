/*
 * Tracks one popup offer through a level and turns its opening and closing into analytics calls, a
 * stored claim and events for its listeners. A claim stores the lifetime level set by the last
 * LevelPrepared or StoreLevelIndexes call, so one of them has to run before a claimed close. The
 * two level checks read that stored level back: one decides whether an offer is due, the other
 * whether a due level went by unclaimed. Derived offers supply the key, the level rule and the
 * reaction to a close.
 */
#include "game/ui/offers/PopupOfferBase.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/GameplayController.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/marketing/MarketingManager.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

namespace {
// Can be null, so callers test the result before use.
TarselGames::Marketing::Analytics::AnalyticsManager* Analytics() {
  return TarselGames::Marketing::MarketingManager::Analytics();
}
}  // namespace

PopupOfferBase::PopupOfferBase(GameplayController* gameplayController, PopupOfferController* popupOffersController)
    : _gameplayController(gameplayController), _popupOffersController(popupOffersController) {}

PopupOfferBase::~PopupOfferBase() {
  OnRequestPopupShow.Clear();
  OnRequestPopupClosed.Clear();
}

// Built from Key(), so changing an offer's key loses its stored claim and the offer reads as never
// claimed.
std::string PopupOfferBase::LastClaimedLifetimeReadableLevelIndexPrefKey() const {
  return Key() + "_LastClaimedLifetimeReadableLevelIndex";
}

int PopupOfferBase::LastClaimedLifetimeReadableLevelIndex() const {
  return engine::Prefs::Main().GetInt(LastClaimedLifetimeReadableLevelIndexPrefKey(), -1);
}

std::string PopupOfferBase::Origin() const { return "PopupOffer_" + Key(); }

void PopupOfferBase::OfferShown() {
  _isOfferActive = true;
  if (auto* analytics = Analytics()) analytics->PopupShown(Origin());
  OnOfferIsShown();
}

// The claim is stored before OnOfferClosed and CheckIfOfferMissed run, so a miss check made here
// already counts it. Listeners come last and find the offer inactive with its missed flag up to
// date.
void PopupOfferBase::OfferClosed(bool isClaimed, bool isFromMissed) {
  _isOfferActive = false;
  auto parameters = TarselGames::Marketing::Parameters::New();
  parameters->Set("IsFromMissed", isFromMissed ? "True" : "False");
  if (isClaimed) {
    auto& prefs = engine::Prefs::Main();
    // A failed store is only logged: the close goes on and is still reported as accepted.
    if (!prefs.SetInt(LastClaimedLifetimeReadableLevelIndexPrefKey(), _lifetimeReadableLevelIndex))
      engine::LogError(engine::Str("the claim of ", Key(), " could not be stored: ", prefs.LastError()));
    if (auto* analytics = Analytics()) analytics->PopupAccepted(Origin(), parameters);
  } else if (auto* analytics = Analytics()) {
    analytics->PopupRejected(Origin(), parameters);
  }
  OnOfferClosed(isClaimed);
  _isMissed = CheckIfOfferMissed();
  OnRequestPopupClosed.Invoke(this, isClaimed);
}

void PopupOfferBase::StoreLevelIndexes(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
  _sessionReadableLevelIndex = sessionReadableLevelIndex;
  _lifetimeReadableLevelIndex = lifetimeReadableLevelIndex;
}

void PopupOfferBase::LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
  // Stored before the hook, because an offer may request its panel inside OnLevelPrepared and a
  // claim needs this level.
  StoreLevelIndexes(sessionReadableLevelIndex, lifetimeReadableLevelIndex);
  OnLevelPrepared(sessionReadableLevelIndex, lifetimeReadableLevelIndex);
}

void PopupOfferBase::LevelFinished(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex,
                                   bool levelCompletionStatus) {
  OnLevelFinished(sessionReadableLevelIndex, lifetimeReadableLevelIndex, levelCompletionStatus);
}

void PopupOfferBase::Unload() {
  // Cleared before the hook, so a request raised inside OnUnload reaches no listener.
  OnRequestPopupShow.Clear();
  OnRequestPopupClosed.Clear();
  OnUnload();
}

bool PopupOfferBase::CheckShouldBeShownBasedOnLeveIndex(int session, int lifetime, std::span<const int> levels,
                                                        bool canShownAtSessionStart) const {
  if (session == 1 && !canShownAtSessionStart) return false;
  if (levels.empty()) return false;
  if (!GameConfigs::Instance().OfferPopupsCanBeShownIfClaimedAtSameLevel &&
      lifetime == LastClaimedLifetimeReadableLevelIndex())
    return false;
  for (const int level : levels)
    if (lifetime == level) return true;
  // A single entry gives no step to repeat, so such an offer is due on that one level only.
  if (levels.size() < 2) return false;
  const int last = levels.back();
  const int step = last - levels[levels.size() - 2];
  // With levels 3, 7, 12 the step is 5, so 17 and 22 are due and 14 is not. The step > 0 test also
  // keeps a list ending in two equal levels from dividing by zero.
  return lifetime > last && step > 0 && (lifetime - last) % step == 0;
}

bool PopupOfferBase::LevelBasedOfferMissCheck(std::span<const int> levels, int currentReadableLinearLevel) const {
  if (levels.empty() || currentReadableLinearLevel < levels.front() || !CanBeMissed()) return false;
  // The list goes on linearly past its end; a list that stops rising past its end has no more due levels.
  int lastDue = 0;
  int previous = 0;
  for (int i = 0;; ++i) {
    const int due = GenericUtilities::GetContinousData(levels, i);
    if (due > currentReadableLinearLevel) break;
    // Without this stop a list that stays flat past its end would never exceed the current level,
    // and the loop would not end.
    if (i >= static_cast<int>(levels.size()) && due <= previous) break;
    lastDue = due;
    previous = due;
  }
  // If 3, 7, 12 goes on as 17 and 22, level 18 leaves lastDue at 17: a last claim at 12 means
  // missed, one at 17 does not.
  return lastDue > 0 && LastClaimedLifetimeReadableLevelIndex() < lastDue;
}

StatPopupOfferBase::StatPopupOfferBase(GameplayController* gameplayController, PopupOfferController* popupOffersController)
    : PopupOfferBase(gameplayController, popupOffersController) {}

GunDataCollectionManager* StatPopupOfferBase::GundataCollectionManager() const {
  return GetGameplayController() ? GetGameplayController()->gunDataCollectionManager.Get() : nullptr;
}

}  // namespace game
