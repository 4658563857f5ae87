#pragma once
// The looks of the popup offers in the portrait column: a dim input blocker and one card per offer
// ("Special offer" on a gold ribbon, a title, the icon over turning sun rays, the stats or the text
// of the offer, a green "Claim" button for a rewarded ad and "No thanks" fading in below). Builds the
// offer controller, hands it to the gameplay controller and returns what the UI manager calls once
// after loading to tie the panels to the offers, and the blocker that is up while a card is open.
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"
#include "game/core/level/GameplayController.h"

namespace content {

struct PopupOffers {
  std::function<void()> initialize;
  engine::ui::UIRect* inputBlocker = nullptr;
};

PopupOffers BuildPopupOffers(engine::Scene& scene, engine::ui::UIRect& column, game::GameplayController& gameplay);

}  // namespace content
