/*
 * Creates and owns the offers, passes their show and close requests on to outside listeners, and
 * runs the one-time callbacks of forced shows. Initialize has to come first, since the offers and
 * the subscriptions to them are made there. The type table and the callback map hold bare pointers
 * into _allPopupOffers, so they are valid only as long as that list keeps its offers.
 */
#include "game/ui/offers/PopupOfferController.h"

#include "engine/core/Log.h"
#include "game/core/config/ReflectionUtilities.h"
#include "game/ui/offers/PopupOffers.h"

namespace game {

void PopupOfferController::Initialize(GameplayController& gameplayController) {
  // A second call must not rebuild the list: panels keep pointers to the offers made by the first.
  if (_isInitialized) return;
  _gameplayController = &gameplayController;
  _allPopupOffers.clear();
  _typePopupOfferTable.clear();
  _popupOfferClosedCompleteActions.clear();
  CreateOffers();
  _isInitialized = true;
}

void PopupOfferController::CreateOffers() {
  RegisterPopupOfferTypes();
  for (const RegisteredType* type : ReflectionUtilities::GetInheritedClassTypes({typeid(PopupOfferBase)})) {
    if (type->factories.empty()) continue;  // an abstract base
    std::unique_ptr<PopupOfferBase> offer = ReflectionUtilities::CreateInstanceFromTypeName<PopupOfferBase>(
        type->fullName, _gameplayController, this);
    if (!offer) continue;
    _offerSubscriptions += offer->OnRequestPopupShow.Subscribe([this](PopupOfferBase* o) { Offer_OnRequestPopupShow(o); });
    _offerSubscriptions += offer->OnRequestPopupClosed.Subscribe(
        [this](PopupOfferBase* o, bool claimed) { Offer_OnRequestPopupClosed(o, claimed); });
    // The pointer is taken before the move below empties offer; the object itself stays at the
    // same address.
    _typePopupOfferTable[type->type] = offer.get();
    _allPopupOffers.push_back(std::move(offer));
  }
}

void PopupOfferController::LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
  _hasAnyMissedOffer = false;
  for (const auto& offer : _allPopupOffers) {
    offer->LevelPrepared(sessionReadableLevelIndex, lifetimeReadableLevelIndex);
    offer->SetMissed(offer->CheckIfOfferMissed());
    if (offer->IsMissed()) {
      _hasAnyMissedOffer = true;
      break;
    }
  }
  OnPostPrepare.Invoke();
}

// Matches the exact type only, while the template overload also finds an offer derived from the
// type asked for.
PopupOfferBase* PopupOfferController::GetPopupOffer(std::type_index type) const {
  const auto found = _typePopupOfferTable.find(type);
  return found == _typePopupOfferTable.end() ? nullptr : found->second;
}

void PopupOfferController::ForceShow(PopupOfferBase* offer, std::function<void(bool)> onOfferCompleted) {
  if (!offer) {
    engine::LogWarning("PopupOfferController: no offer of that type to show");
    return;
  }
  // Stored before the request goes out, so the callback is in place however soon the offer closes.
  // A second call for the same offer replaces the first callback.
  _popupOfferClosedCompleteActions[offer] = std::move(onOfferCompleted);
  OnPopupShowRequested.Invoke(offer);
}

// Combines the flags the offers already hold and does not run their miss rules again.
bool PopupOfferController::CheckForMissedOffers() {
  if (_isInitialized) {
    _hasAnyMissedOffer = false;
    for (const auto& offer : _allPopupOffers) _hasAnyMissedOffer = _hasAnyMissedOffer || offer->IsMissed();
  }
  return _hasAnyMissedOffer;
}

// Also drives each offer's OnUpdate, so the loop runs to the end even after an active offer is
// found.
bool PopupOfferController::IsAnyPopupOfferIsActiveNow() {
  bool active = false;
  for (const auto& offer : _allPopupOffers) {
    offer->Update();
    active = active || offer->IsOfferActive();
  }
  return active;
}

void PopupOfferController::Update() {
  if (_isInitialized) _isPopupOfferActive = IsAnyPopupOfferIsActiveNow();
}

void PopupOfferController::Unload() {
  for (const auto& offer : _allPopupOffers) offer->Unload();
}

void PopupOfferController::Offer_OnRequestPopupShow(PopupOfferBase* offer) { OnPopupShowRequested.Invoke(offer); }

void PopupOfferController::Offer_OnRequestPopupClosed(PopupOfferBase* offer, bool isClaimed) {
  if (const auto found = _popupOfferClosedCompleteActions.find(offer); found != _popupOfferClosedCompleteActions.end()) {
    // Moved out and erased before it runs, so it runs once and may force the same offer open again
    // without losing the new entry.
    std::function<void(bool)> action = std::move(found->second);
    _popupOfferClosedCompleteActions.erase(found);
    if (action) action(isClaimed);
  }
  OnPopupClosed.Invoke(offer, isClaimed);
}

void PopupOfferController::OnDestroyed() {
  OnPostPrepare.Clear();
  OnPopupShowRequested.Clear();
  OnPopupClosed.Clear();
  // Dropped while the offers still exist; the table of bare pointers is emptied right after them.
  _offerSubscriptions.Clear();
  _allPopupOffers.clear();
  _typePopupOfferTable.clear();
}

}  // namespace game
