/*
 * Connects the offer panels to the controller's offers: a show request is looked up in a table to
 * find its panel, and the panels' own open and close events drive the input blocker. The
 * controller must have made its offers before Initialize runs, because each panel is paired with
 * its offer there.
 */
#include "game/ui/offers/PopupOfferControllerPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/offers/PopupOfferController.h"

namespace game {

void PopupOfferControllerPanel::Initialize(PopupOfferController& controller) {
  if (_isInitialized) return;
  _popupOffersController = &controller;
  _subscriptions += controller.OnPostPrepare.Subscribe([this] {
    for (const auto& ref : popupOfferPanels)
      if (PopupOfferPanelBase* panel = ref.Get()) panel->Prepare();
  });
  // The table is read when a request arrives, so subscribing before it is filled does no harm.
  _subscriptions += controller.OnPopupShowRequested.Subscribe([this](PopupOfferBase* offer) {
    const auto found = _popupOfferPanelTable.find(offer);
    if (found == _popupOfferPanelTable.end() || !found->second.Get()) {
      engine::LogWarning(engine::Str("no panel shows the offer ", offer ? offer->Key() : std::string("(none)")));
      return;
    }
    found->second->ShowPopup();
  });
  for (const auto& ref : popupOfferPanels) {
    PopupOfferPanelBase* panel = ref.Get();
    if (!panel) continue;
    PopupOfferBase* offer = controller.GetPopupOffer(panel->PopupOfferType());
    if (!offer) {
      engine::LogWarning(engine::Str("offer panel ", panel->sceneObject().Name(), " has no offer to show"));
      continue;
    }
    panel->Initialize(*offer);
    _subscriptions += panel->OnPopupShown.Subscribe([this](PopupOfferPanelBase*) { SetInputBlocker(true); });
    // The closing offer is already inactive here, so only other open offers keep the blocker up.
    _subscriptions += panel->OnPopupClosed.Subscribe([this](PopupOfferPanelBase*, bool) {
      bool anotherOpen = false;
      for (const auto& entry : _popupOfferPanelTable)
        anotherOpen = anotherOpen || (entry.first->IsOfferActive());
      if (!anotherOpen) SetInputBlocker(false);
    });
    // Two panels naming the same offer type share one entry, and the later one is shown.
    _popupOfferPanelTable[offer] = panel;
  }
  SetInputBlocker(false);
  _isInitialized = true;
}

void PopupOfferControllerPanel::SetInputBlocker(bool shown) {
  if (engine::ui::UIRect* blocker = inputBlocker.Get()) blocker->sceneObject().SetActive(shown);
}

void PopupOfferControllerPanel::OnDestroyed() { _subscriptions.Clear(); }

}  // namespace game
