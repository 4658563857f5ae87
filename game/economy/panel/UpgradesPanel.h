#pragma once
// UpgradesPanel: a row of UpgradeItemWidgets, one per enabled item of one display order (the menu
// shows the OnStart items, the finish screen's upgrade stage the OnEnd items).
//
// Initialize(controller, showDisplayOrderStartItems): once the controller is initialised (it holds
// the wallet and the items in their display order). Destroys whatever sits in itemsContainer,
// clones upgradeItemWidgetTemplate under it for each kept item (hidden until Show()), and listens to
// the wallet so that every balance change refreshes which buttons are clickable. A click buys the
// item through the controller; a purchase rewrites that button and refreshes all of them, so a
// purchase that leaves too little for the others makes them all unclickable at once.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIRect.h"
#include "game/economy/panel/UpgradeItemWidget.h"

namespace game {

class UpgradesController;

class UpgradesPanel final : public engine::Component {
 public:
  engine::Ref<engine::ui::UIRect> itemsContainer;
  engine::Template<UpgradeItemWidget> upgradeItemWidgetTemplate;

  bool IsInitialized() const { return _isInitialized; }
  bool ShowsDisplayOrderStartItems() const { return _showsDisplayOrderStartItems; }
  const std::vector<UpgradeItemWidget*>& Widgets() const { return _upgradeItemWidgets; }

  void Initialize(UpgradesController& controller, bool showDisplayOrderStartItems);
  void Show();
  void RefreshWidgetsActivity();

  void OnDestroyed() override;

 private:
  void BuildWidgets();
  void Widget_OnClick(UpgradeItemWidget& widget);

  UpgradesController* _upgradesController = nullptr;
  std::vector<UpgradeItemWidget*> _upgradeItemWidgets;
  bool _isInitialized = false;
  bool _showsDisplayOrderStartItems = true;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
