#pragma once
// UpgradeButtonsStandIn: a row of plain buttons, one per enabled upgrade item, that lets the player
// buy upgrades until the upgrade panel exists.
//
// Shown only while the game manager is in Menu (hidden: alpha 0, no pointer blocking, so gameplay
// taps reach the game). Each button shows the item's name, its level and its price with the coin
// (or "MAX" at the maximum level) on the item's colour, dimmed while the wallet is short. A tap calls
// the controller's TryUpgradeItem, which refuses with nothing changed when the money is short; the
// texts refresh after every tap, level change and wallet change. The buttons are pointer targets, so
// the game manager's tap-to-start ignores taps on them.
// The buttons are made when the row is first shown, once the controller holds its sorted items.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/economy/UpgradesController.h"

namespace content {

class UpgradeButtonsStandIn final : public engine::Component {
 public:
  engine::Ref<game::GameManager> gameManager;  // when unset, the scene's game manager
  engine::Ref<game::UpgradesController> upgradesController;
  engine::Ref<engine::ui::UIRect> row;      // parent of the buttons
  engine::Ref<engine::ui::UIGroup> group;   // shows and hides the row

  struct ItemButton {
    game::UpgradeItemBase* item = nullptr;  // owned by the controller
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> label;
    engine::Subscription click;
  };

  bool IsShown() const { return _shown; }
  const std::vector<ItemButton>& Buttons() const { return _buttons; }
  // The texts and colours from the items' levels and prices and the wallet's balance.
  void Refresh();

  void OnCreate() override;
  void Start() override;
  void OnDestroyed() override;

 private:
  void SetShown(bool shown);
  void BuildButtons();
  void Tap(game::UpgradeItemBase* item);

  bool _shown = false;
  bool _built = false;
  std::vector<ItemButton> _buttons;
  engine::Subscription _stateChanged;
  engine::Subscription _itemUpgraded;
  engine::Subscription _walletChanged;
};

// A canvas with the hidden row at the bottom of the screen, tied to the scene's game manager (made
// before or after it, within the same scene build).
UpgradeButtonsStandIn* BuildUpgradeButtons(engine::Scene& scene, game::UpgradesController& controller);

}  // namespace content
