/*
 * Builds one button per matching item and keeps the buttons in step with the wallet and the item
 * levels. A click travels from the widget to Widget_OnClick() and on to the controller, which does
 * the selling. Wallet changes come back separately through RefreshWidgetsActivity().
 */
#include "game/economy/panel/UpgradesPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradesController.h"
#include "game/ui/buttons/ButtonBinding.h"

namespace game {

void UpgradesPanel::Initialize(UpgradesController& controller, bool showDisplayOrderStartItems) {
  _upgradesController = &controller;
  _showsDisplayOrderStartItems = showDisplayOrderStartItems;
  // This has to come before BuildWidgets(), which adds the click subscriptions to the same bag;
  // clearing later would leave the new buttons deaf.
  _subscriptions.Clear();
  BuildWidgets();
  if (PlayerWallet* wallet = controller.Wallet())
    _subscriptions += wallet->OnCurrencyChanged.Subscribe(
        [this](PlayerWallet&, const PlayerWallet::TransactionData&) { RefreshWidgetsActivity(); });
  else
    engine::LogError("UpgradesPanel: the upgrades controller has no wallet yet; its buttons will not follow the balance");
  _isInitialized = true;
}

void UpgradesPanel::BuildWidgets() {
  engine::ui::UIRect* container = itemsContainer.Get();
  // Emptied before the container check and the destruction below, so no pointer to an old widget
  // survives either path.
  _upgradeItemWidgets.clear();
  if (!container) {
    engine::LogError("UpgradesPanel: no items container is set; no upgrade buttons are shown");
    return;
  }
  for (engine::Transform* child : container->transform().Children()) scene().Destroy(&child->sceneObject());
  const UpgradeItemBase::DisplayOrder wanted =
      _showsDisplayOrderStartItems ? UpgradeItemBase::DisplayOrder::OnStart : UpgradeItemBase::DisplayOrder::OnEnd;
  for (const auto& item : _upgradesController->AllUpgradeItems) {
    if (!item->Enabled || item->Display != wanted) continue;
    UpgradeItemWidget* widget = engine::Spawn(upgradeItemWidgetTemplate, &container->sceneObject());
    if (!widget) continue;
    _subscriptions += widget->OnClick.Subscribe([this](UpgradeItemWidget& clicked) { Widget_OnClick(clicked); });
    // This leaves the button clickable; the balance is first taken into account at the next
    // RefreshWidgetsActivity().
    widget->Initialize(*item);
    widget->Hide();
    _upgradeItemWidgets.push_back(widget);
  }
}

void UpgradesPanel::Show() {
  for (UpgradeItemWidget* widget : _upgradeItemWidgets) widget->Show();
}

void UpgradesPanel::RefreshWidgetsActivity() {
  if (!_upgradesController) return;
  for (UpgradeItemWidget* widget : _upgradeItemWidgets)
    widget->SetActive(_upgradesController->CanLevelUpUpgradeItem(widget->UpgradeItem()));
}

void UpgradesPanel::Widget_OnClick(UpgradeItemWidget& widget) {
  PlayButtonSound();
  UpgradeItemBase* item = widget.UpgradeItem();
  if (!_upgradesController || !item) return;
  if (_upgradesController->TryUpgradeItem(item)) {
    engine::LogInfo(engine::Str("upgrade bought: ", item->Key(), " level ", item->ReadableLevelIndex()));
    widget.UpdateData();
    // The wallet's own event fires while the old level is still stored, so its refresh judges by
    // the old price. With 10 in the wallet and prices 4 then 8, that refresh compares 6 with 4 and
    // leaves the button on; this one compares 6 with 8 and turns it off.
    RefreshWidgetsActivity();
  } else {
    engine::LogInfo(engine::Str("upgrade refused: ", item->Key(),
                                item->IsAtMaxLevel() ? " is at its maximum level" : " costs more than the wallet holds"));
  }
}

void UpgradesPanel::OnDestroyed() {
  // The handlers capture this and must go with the panel. The widgets themselves are not destroyed
  // here, only forgotten.
  _subscriptions.Clear();
  _upgradeItemWidgets.clear();
}

}  // namespace game
