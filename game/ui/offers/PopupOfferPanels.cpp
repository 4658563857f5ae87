/*
 * Fills in the content of the gun upgrade and gate limit panels when the base panel prepares a
 * valid offer. The type each one names is the key by which it is paired with its offer, and the
 * values shown come from that offer, the gameplay controller and the game configuration. When a
 * source is absent the panel keeps what it showed before.
 */
#include "game/ui/offers/PopupOfferPanels.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/GameplayController.h"
#include "game/player/guns/GunDataCollection.h"
#include "game/player/guns/GunDataVisualInfo.h"
#include "game/ui/offers/PopupOffers.h"
#include "game/ui/offers/PopupStatsInfoPanel.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

std::type_index ExamplePopupOfferPanel::PopupOfferType() const { return typeid(ExamplePopupOffer); }

void ExamplePopupOfferPanel::OnPrepare() {
  auto* offer = dynamic_cast<ExamplePopupOffer*>(PopupOffer());
  if (!offer || !offer->GunDataCollection) return;
  // The icon is that of the next upgrade: at upgrade level index 2 it comes from the gun data at
  // 3.
  const GunData next = offer->GunDataCollection->GetGunData(offer->GunDataCollection->UpgradeLevelIndex() + 1);
  if (engine::ui::Image* icon = iconImage.Get()) icon->sprite = next.gunDataVisualIcon;
  if (PopupStatsInfoPanel* stats = statsInfoPanel.Get()) stats->SetStatValues(offer->CurrentGunData, offer->OfferredGunData, true);
}

std::type_index MathGateLimitPopupOfferPanel::PopupOfferType() const { return typeid(MathGateLimitPopupOffer); }

void MathGateLimitPopupOfferPanel::OnPrepare() {
  const GameplayController* gameplay = PopupOffer() ? PopupOffer()->GetGameplayController() : nullptr;
  if (!gameplay) return;
  const std::vector<int>& limits = GameConfigs::Instance().MathGateLimits;
  if (limits.empty()) return;
  const int index = gameplay->MathGateLimitIndex();
  // With limits 10, 20, 30 and index 1 the text reads from 20 to 30.
  const int from = GenericUtilities::GetContinousData(limits, index);
  const int to = GenericUtilities::GetContinousData(limits, index + 1);
  if (engine::ui::Text* text = infoText.Get())
    text->SetText(engine::Str("Increases gate limit from\n<u><color=#333333>", from,
                              "</color></u> to <u><color=#119900> <size=45>", to, "</size></color></u>"));
  if (engine::ui::Text* text = popupInfoText.Get()) text->SetText(engine::Str("+", to));
}

}  // namespace game
