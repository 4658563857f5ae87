/*
 * Shows one upgrade item on a button and passes clicks on to whoever subscribed to OnClick. It
 * does not listen to the item, so UpdateData() has to be called after a level change. The item is
 * held by plain pointer and must outlive its use here, and each UI part is optional and skipped
 * when its reference is empty.
 */
#include "game/economy/panel/UpgradeItemWidget.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/UpgradeItemBase.h"
#include "game/marketing/MarketingManager.h"
#include "game/ui/buttons/ButtonBinding.h"
#include "game/utilities/ColorUtilities.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

engine::vec4 UpgradeItemWidget::InnerContentColor(const engine::vec4& primary) {
  const engine::vec4 hsv = ColorUtilities::RGBToHSV(primary);
  // The default primary (0, 0.585, 1) has saturation 1, so the tint gets 0.07 and comes out near
  // (0.93, 0.97, 1). A grey primary has saturation 0 and gives pure white.
  return ColorUtilities::HSVToRGB(engine::vec3(hsv.x, hsv.y * SaturationMultiplyFactor, 1.f), primary.a);
}

engine::ui::Button* UpgradeItemWidget::GetButton() {
  // Looked up on first use and then kept; while no button is found, each call searches again.
  if (!_button) _button = sceneObject().GetComponent<engine::ui::Button>();
  return _button;
}

void UpgradeItemWidget::Initialize(UpgradeItemBase& item) {
  _upgradeItem = &item;
  if (auto* title = titleText.Get()) title->SetText(item.DisplayName);
  if (auto* inner = innerContentImage.Get()) inner->color = InnerContentColor(item.BackgroundPrimaryColor);
  if (auto* badge = upgradeLevelImage.Get()) badge->color = item.BackgroundSecondaryColor;
  if (auto* background = backgroundImage.Get()) background->SetColors(item.BackgroundPrimaryColor, item.BackgroundSecondaryColor);
  if (auto* icon = iconImage.Get()) {
    icon->SetSprite(std::string_view(item.Icon));
    // With no icon name the whole image object is switched off, so no blank picture is left.
    icon->sceneObject().SetActive(!item.Icon.empty());
  }
  if (engine::ui::Button* button = GetButton()) _click = button->onClick.Subscribe([this] { Button_OnClick(); });
  SetActive(true);
  UpdateData();
  _isInitialized = true;
}

void UpgradeItemWidget::UpdateData() {
  if (!_upgradeItem) return;
  if (auto* level = levelText.Get()) level->SetText(engine::Str("Level ", _upgradeItem->ReadableLevelIndex()));
  if (auto* price = priceText.Get())
    price->SetText(_upgradeItem->IsAtMaxLevel() ? std::string("MAX")
                                                : GenericUtilities::KiloFormatNumber(_upgradeItem->Price()) + " <sprite=0>");
}

void UpgradeItemWidget::SetActive(bool active) {
  if (engine::ui::Button* button = GetButton()) button->SetInteractable(active);
}

void UpgradeItemWidget::Hide() {
  if (auto* layout = layoutElement.Get()) layout->SetIgnoreLayout(true);
  if (auto* group = canvasGroup.Get()) group->SetVisible(false);
}

void UpgradeItemWidget::Show() {
  if (auto* layout = layoutElement.Get()) layout->SetIgnoreLayout(false);
  if (auto* group = canvasGroup.Get()) group->SetVisible(true);
}

void UpgradeItemWidget::Button_OnClick() {
  if (!_upgradeItem) return;
  engine::LogInfo(engine::Str("button pressed: Upgrade_", _upgradeItem->Key()));
  // The tap is reported before OnClick runs, so it counts whether or not the purchase goes
  // through.
  if (auto* analytics = TarselGames::Marketing::MarketingManager::Analytics())
    analytics->ButtonTapped("Upgrade_" + _upgradeItem->Key());
  OnClick.Invoke(*this);
  PlayButtonSound();
}

void UpgradeItemWidget::OnDestroyed() {
  // The click handler captures this, so it must be let go before the widget is gone.
  _click = {};
  OnClick.Clear();
}

}  // namespace game
