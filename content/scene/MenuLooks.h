#pragma once
// The looks of the screens before and around a run, in the portrait column: the loading screen,
// the menu (its "Tap to play" start button, the settings button and the OnStart upgrade row at the
// bottom, clear of the runner), the level HUD across the top (the level label and the money
// counter) and the settings popup (sound, vibration, the privacy policy).
#include <string>

#include "engine/ui/UIRect.h"
#include "game/economy/panel/UpgradesPanel.h"
#include "game/ui/CurrencyHudWidget.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/SettingsPopup.h"

namespace content {

// A row of upgrade buttons, hidden until shown, centred at `position`.
game::UpgradesPanel* BuildUpgradeRow(engine::ui::UIRect& parent, const std::string& name, glm::vec2 position);

game::LoadingPanel* BuildLoadingPanel(engine::ui::UIRect& column, float seconds);
game::MenuPanel* BuildMenuPanel(engine::ui::UIRect& column);
game::GameplayPanel* BuildGameplayPanel(engine::ui::UIRect& column);
game::SettingsPopup* BuildSettingsPopup(engine::ui::UIRect& column, const std::string& privacyPolicyUrl);

struct LevelHud {
  engine::ui::UIRect* root = nullptr;
  engine::ui::Text* levelText = nullptr;
  game::CurrencyHudWidget* currency = nullptr;
};
LevelHud BuildLevelHud(engine::ui::UIRect& column);

}  // namespace content
