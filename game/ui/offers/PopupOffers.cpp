/*
 * Decides on each prepared level whether an offer asks to be shown, and grants its reward once it
 * closes as claimed. Each OnLevelPrepared checks the offer's enable flag, tests the level against
 * the list in GameConfigs and ends in RequestPopupShow. The gun offer also stores its collection
 * at that point, and OnOfferClosed upgrades that stored collection, so preparation has to come
 * before closing.
 */
#include "game/ui/offers/PopupOffers.h"

#include "game/core/config/GameConfigs.h"
#include "game/core/config/ReflectionUtilities.h"
#include "game/core/level/GameplayController.h"
#include "game/player/guns/GunDataCollectionManager.h"

namespace game {

namespace {
bool Register() {
  ReflectionUtilities::Register<StatPopupOfferBase, PopupOfferBase>("StatPopupOfferBase");
  // The template arguments after the base are the constructor's parameter types, so they must
  // change together with the constructors the offers inherit.
  ReflectionUtilities::Register<ExamplePopupOffer, StatPopupOfferBase, GameplayController*, PopupOfferController*>(
      "ExamplePopupOffer");
  ReflectionUtilities::Register<MathGateLimitPopupOffer, PopupOfferBase, GameplayController*, PopupOfferController*>(
      "MathGateLimitPopupOffer");
  return true;
}
const bool kRegistered = Register();
}  // namespace

void RegisterPopupOfferTypes() {
  // The local static runs Register on the first call only, and does so even if that call comes
  // before kRegistered has been initialised.
  static const bool once = Register();
  (void)once;
  (void)kRegistered;
}

// --- The example offer -----------------------------------------------------------------------

bool ExamplePopupOffer::CheckIfOfferMissed() {
  return LevelBasedOfferMissCheck(GameConfigs::Instance().ExamplePopupShownReadableLevelIndexes,
                                  LifetimeReadableLevelIndex());
}

void ExamplePopupOffer::OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
  const GameConfigs& configs = GameConfigs::Instance();
  // With the flag off the method ends before the gun lookup, so the gun fields keep whatever an
  // earlier level left in them.
  if (!configs.EnableExamplePopup) {
    SetValidState(false);
    return;
  }
  const bool due = CheckShouldBeShownBasedOnLeveIndex(sessionReadableLevelIndex, lifetimeReadableLevelIndex,
                                                      configs.ExamplePopupShownReadableLevelIndexes,
                                                      configs.ExamplePopupCanShownAtSessionStart);
  GunDataCollectionManager* guns = GundataCollectionManager();
  GunDataCollection = guns ? guns->GetGunCollection(GunType::Main) : nullptr;
  // CanBeUpgraded has to pass before level + 1 is read below. At upgrade index 2 the offer
  // compares entry 2 with entry 3.
  if (!due || !GunDataCollection || !GunDataCollection->CanBeUpgraded()) return;
  const int level = GunDataCollection->UpgradeLevelIndex();
  OfferredGunData = GunDataCollection->GetGunData(level + 1);
  CurrentGunData = GunDataCollection->GetGunData(level);
  RequestPopupShow();
}

void ExamplePopupOffer::OnOfferClosed(bool isClaimed) {
  // A closed but unclaimed offer changes nothing, and neither does a claim without a collection.
  if (isClaimed && GunDataCollection) GunDataCollection->UpgradeCollectionLevel();
}

// --- The math gate limit offer ---------------------------------------------------------------

bool MathGateLimitPopupOffer::CheckIfOfferMissed() {
  // Uses the same level list as OnLevelPrepared, so showing and missing are judged from one table.
  return LevelBasedOfferMissCheck(GameConfigs::Instance().MathGateLimitPopupShownReadableLevelIndexes,
                                  LifetimeReadableLevelIndex());
}

void MathGateLimitPopupOffer::OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
  const GameConfigs& configs = GameConfigs::Instance();
  if (!configs.EnableMathGateLimitPopup) {
    SetValidState(false);
    return;
  }
  if (CheckShouldBeShownBasedOnLeveIndex(sessionReadableLevelIndex, lifetimeReadableLevelIndex,
                                         configs.MathGateLimitPopupShownReadableLevelIndexes,
                                         configs.MathGateLimitPopupCanShownAtSessionStart))
    RequestPopupShow();
}

void MathGateLimitPopupOffer::OnOfferClosed(bool isClaimed) {
  // The limit index lives with the gameplay controller, so a claim made while there is none has no
  // effect.
  if (isClaimed && GetGameplayController()) GetGameplayController()->IncreaseMathGateLimitIndex();
}

}  // namespace game
