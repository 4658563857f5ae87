#pragma once
// UpgradeItemWidget: the button of one upgrade item: title, icon, level and price with the currency
// sprite, in the item's colours.
//
// Initialize(item): the title; the inner panel takes a pale tint of the primary colour (same hue,
// saturation x SaturationMultiplyFactor, value 1, the primary's alpha); the level badge the
// secondary colour; the two-colour background the primary and the secondary colour; the icon; then
// the button's click is bound, the button made clickable and the texts written. UpdateData(): "Level N" and the price as "<kilo number> <sprite=0>" ("MAX" once the
// item is at its maximum level). SetActive(bool) is the button's interactability (its look dims
// while off). Hide() takes the widget out of the layout and makes it invisible and dead to the
// pointer; Show() is the reverse. A click raises OnClick(this), plays the button sound and reports
// the tap "Upgrade_<class name>" to the log.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/graphics/DoubleColorGraphics.h"

namespace game {

class UpgradeItemBase;

class UpgradeItemWidget final : public engine::Component {
 public:
  static constexpr float SaturationMultiplyFactor = 0.07f;

  engine::Ref<engine::ui::UIGroup> canvasGroup;
  engine::Ref<engine::ui::LayoutElement> layoutElement;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> innerContentImage;
  engine::Ref<engine::ui::Image> upgradeLevelImage;
  engine::Ref<ImageDoubleColor> backgroundImage;
  engine::Ref<engine::ui::Image> iconImage;

  bool IsInitialized() const { return _isInitialized; }
  UpgradeItemBase* UpgradeItem() const { return _upgradeItem; }
  engine::ui::Button* GetButton();

  void Initialize(UpgradeItemBase& item);
  void UpdateData();
  void SetActive(bool active);
  void Hide();
  void Show();

  engine::Event<UpgradeItemWidget&> OnClick;

  void OnDestroyed() override;

  // The inner panel's tint of a primary colour.
  static engine::vec4 InnerContentColor(const engine::vec4& primary);

 private:
  void Button_OnClick();

  UpgradeItemBase* _upgradeItem = nullptr;
  engine::ui::Button* _button = nullptr;
  bool _isInitialized = false;
  engine::Subscription _click;
};

}  // namespace game
