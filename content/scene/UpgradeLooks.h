#pragma once
// The looks of the upgrades: the template of one upgrade button (a card of 300 x 330 canvas units:
// the level badge on top, the pale inner panel with the title and the icon, the price band at the
// bottom: one two-colour image, its band in the second colour) and the burst of sparks played on the player when a level is bought.
#include "engine/scene/Template.h"
#include "game/economy/panel/UpgradeItemWidget.h"
#include "game/economy/panel/UpgradeVisualParticle.h"

namespace content {

inline constexpr float kUpgradeCardWidth = 300.f;
inline constexpr float kUpgradeCardHeight = 330.f;

engine::Template<game::UpgradeItemWidget> UpgradeItemWidgetTemplate();
engine::Template<game::UpgradeVisualParticle> UpgradeVisualParticleTemplate();

}  // namespace content
