#pragma once
// PopupOfferControllerPanel: the UI side of the popup offers. It maps each offer panel to its offer,
// shows a panel when its offer asks, fills the valid panels in after each level preparation and
// keeps the input blocker up while any offer panel is open (so nothing behind takes a tap).
// Initialize(controller) once, after the controller made its offers.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"
#include "game/ui/offers/PopupOfferPanelBase.h"

namespace game {

class PopupOfferController;

class PopupOfferControllerPanel final : public engine::Component {
 public:
  engine::Ref<engine::ui::UIRect> inputBlocker;
  std::vector<engine::Ref<PopupOfferPanelBase>> popupOfferPanels;

  bool IsInitialized() const { return _isInitialized; }
  PopupOfferController* PopupOffersController() const { return _popupOffersController; }

  void Initialize(PopupOfferController& controller);
  void OnDestroyed() override;

 private:
  void SetInputBlocker(bool shown);

  bool _isInitialized = false;
  PopupOfferController* _popupOffersController = nullptr;
  std::map<PopupOfferBase*, engine::Ref<PopupOfferPanelBase>> _popupOfferPanelTable;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
