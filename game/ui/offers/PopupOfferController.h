#pragma once
// PopupOfferController: holds the popup offers for the whole run and tells them of every prepared
// level (the gameplay controller's offer seam).
//
// Initialize(gameplayController) makes one instance of every concrete PopupOfferBase registered
// with ReflectionUtilities, in registration order. LevelPrepared(session, lifetime) asks each offer
// in turn (a due one requests its panel at once, through OnPopupShowRequested) and then raises
// OnPostPrepare, when the panels fill in their content. OnPopupClosed reports each close.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/level/GameplayController.h"
#include "game/ui/offers/PopupOfferBase.h"

namespace game {

class PopupOfferController final : public engine::Component, public IPopupOfferController {
 public:
  bool IsInitialized() const { return _isInitialized; }
  const std::vector<std::unique_ptr<PopupOfferBase>>& AllPopupOffers() const { return _allPopupOffers; }
  bool IsPopupOfferActive() const { return _isPopupOfferActive; }
  bool HasAnyMissedOffer() const { return _hasAnyMissedOffer; }

  void Initialize(GameplayController& gameplayController) override;
  void LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) override;

  PopupOfferBase* GetPopupOffer(std::type_index type) const;
  template <typename T>
  T* GetPopupOffer() const {
    for (const auto& offer : _allPopupOffers)
      if (auto* typed = dynamic_cast<T*>(offer.get())) return typed;
    return nullptr;
  }
  // Shows the offer of type T whatever its level rule; onOfferCompleted(claimed) runs once when it closes.
  template <typename T>
  void ForceShowPopupOfferUserHandled(std::function<void(bool)> onOfferCompleted) {
    ForceShow(GetPopupOffer<T>(), std::move(onOfferCompleted));
  }
  bool CheckForMissedOffers();
  bool IsAnyPopupOfferIsActiveNow();
  void Unload();
  void PopupOfferUserHandled(PopupOfferBase* /*offer*/, bool /*isClaimed*/) {}

  void Update() override;
  void OnDestroyed() override;

  engine::Event<> OnPostPrepare;
  engine::Event<PopupOfferBase*> OnPopupShowRequested;
  engine::Event<PopupOfferBase*, bool> OnPopupClosed;

 private:
  void CreateOffers();
  void ForceShow(PopupOfferBase* offer, std::function<void(bool)> onOfferCompleted);
  void Offer_OnRequestPopupShow(PopupOfferBase* offer);
  void Offer_OnRequestPopupClosed(PopupOfferBase* offer, bool isClaimed);

  bool _isInitialized = false;
  bool _isPopupOfferActive = false;
  bool _hasAnyMissedOffer = false;
  GameplayController* _gameplayController = nullptr;
  std::vector<std::unique_ptr<PopupOfferBase>> _allPopupOffers;
  std::map<std::type_index, PopupOfferBase*> _typePopupOfferTable;
  std::map<PopupOfferBase*, std::function<void(bool)>> _popupOfferClosedCompleteActions;
  engine::SubscriptionBag _offerSubscriptions;
};

}  // namespace game
