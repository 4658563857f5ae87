#pragma once
// The interface's icons, painted in code: the settings gear and one icon per upgrade
// ("icon_power" a bolt, "icon_rate" three chevrons, "icon_range" a target, "icon_income" a coin
// stack, "icon_evolve" an up arrow). IconForUpgrade names the icon of an upgrade item's class name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

namespace content {

void AddInterfaceIconRecipes(std::vector<engine::ui::SpriteRecipe>& recipes);
// The icon painted for an upgrade (its class name), or empty.
std::string IconForUpgrade(std::string_view upgradeKey);

}  // namespace content
