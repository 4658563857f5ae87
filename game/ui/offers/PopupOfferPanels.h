#pragma once
// The panels of the two offers:
// - ExamplePopupOfferPanel: the offered sword's icon and its stats against the current sword's
//   (the rate shown as an increment);
// - MathGateLimitPopupOfferPanel: the gate limit now and after the claim, in infoText, and the new
//   limit as "+N" in popupInfoText.
#include "game/ui/offers/PopupOfferPanelBase.h"

namespace game {

class ExamplePopupOfferPanel final : public PopupOfferPanelBase {
 public:
  std::type_index PopupOfferType() const override;

 protected:
  void OnPrepare() override;
  void OnClosed(bool /*offerClaimed*/) override {}
};

class MathGateLimitPopupOfferPanel final : public PopupOfferPanelBase {
 public:
  engine::Ref<engine::ui::Text> infoText;
  engine::Ref<engine::ui::Text> popupInfoText;

  std::type_index PopupOfferType() const override;

 protected:
  void OnPrepare() override;
  void OnClosed(bool /*offerClaimed*/) override {}
};

}  // namespace game
