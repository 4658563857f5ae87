#pragma once
// MenuPanel: the screen before a run: the start and settings buttons and the OnStart upgrades.
// The start button starts the level (a tap anywhere off the buttons does too, through the game
// manager); the settings button opens the settings popup; neither plays a sound. OnInitialize
// builds the upgrades panel from upgradesController and initialises and hides the popup. Each show
// on a readable level other than 1 shows the upgrade buttons and refreshes which can be bought;
// on level 1 the upgrades panel is left alone (hidden), so a new player only meets "tap to play".
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanel.h"

namespace game {

class LevelManager;
class SettingsPopup;
class UpgradesController;
class UpgradesPanel;

class MenuPanel final : public UIPanel {
 public:
  engine::Ref<engine::ui::Button> startButton;
  engine::Ref<engine::ui::Button> settingsButton;
  engine::Ref<SettingsPopup> settingsPopup;
  engine::Ref<UpgradesPanel> upgradesPanel;
  engine::Ref<UpgradesController> upgradesController;
  engine::Ref<LevelManager> levelManager;

  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnShowPanel() override;

 private:
  engine::SubscriptionBag _buttons;
};

}  // namespace game
