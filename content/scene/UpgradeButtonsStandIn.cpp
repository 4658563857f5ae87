/*
 * Sells upgrades from a row of buttons that follows the game state. State events, and Start for
 * the state already reached, go through SetShown, which builds the buttons on the first showing
 * and subscribes to the wallet. Taps go to the controller, and every change of level or money
 * comes back through Refresh, which rewrites all labels and colours from the items themselves. The
 * buttons hold raw item pointers, so the controller's items must outlive them.
 */
#include "content/scene/UpgradeButtonsStandIn.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/PlayerWallet.h"
#include "game/utilities/GenericUtilities.h"

namespace content {
namespace {

using namespace engine::ui;

constexpr glm::vec2 kButtonSize{200.f, 250.f};
constexpr float kButtonSpacing = 14.f;
constexpr float kRowBottom = 150.f;  // canvas units above the bottom edge
// Multiplies the red, green and blue of a button that cannot be bought.
constexpr float kShortOfMoneyDim = 0.55f;

// Three lines: name, level, price. At the maximum level the price is not asked for at all.
std::string LabelText(const game::UpgradeItemBase& item) {
  const std::string price =
      item.IsAtMaxLevel() ? "MAX" : game::GenericUtilities::KiloFormatNumber(item.Price()) + " <sprite=0>";
  return "<size=46>" + item.DisplayName + "</size>\nLevel " + std::to_string(item.ReadableLevelIndex()) + "\n" + price;
}

}  // namespace

void UpgradeButtonsStandIn::OnCreate() {
  // Built before the game manager in the same scene build: it exists by now.
  if (!gameManager.Get()) gameManager = scene().FindFirstOfType<game::GameManager>();
  game::GameManager* manager = gameManager.Get();
  if (!manager || !upgradesController.Get() || !group.Get() || !row.Get()) {
    engine::LogError("UpgradeButtonsStandIn: the game manager, the upgrades controller or the row is not set; no "
                     "upgrade buttons are shown");
    return;
  }
  // Hidden before the first state event, so nothing shows until Menu is reached.
  group->SetVisible(false);
  _stateChanged = manager->OnGameStateChanged.Subscribe(
      [this](game::GameState, game::GameState current) { SetShown(current == game::GameState::Menu); });
  // Also catches upgrades that did not come from a tap on this row.
  _itemUpgraded = upgradesController->OnItemUpgraded.Subscribe([this](game::UpgradeItemBase*, int) { Refresh(); });
}

// A state entered before OnCreate subscribed sent no event here, so the current one is read once.
void UpgradeButtonsStandIn::Start() {
  if (game::GameManager* manager = gameManager.Get())
    SetShown(manager->CurrentGameState() == game::GameState::Menu);
}

void UpgradeButtonsStandIn::SetShown(bool shown) {
  game::UpgradesController* controller = upgradesController.Get();
  if (!controller || !group.Get()) return;
  // Tap reads this too, so it changes together with the group's visibility.
  _shown = shown;
  group->SetVisible(shown);
  if (!shown) return;
  // Later showings reuse the same buttons.
  if (!_built) BuildButtons();
  // The wallet is known once the controller is initialised, which is before the first Menu.
  if (game::PlayerWallet* wallet = controller->Wallet(); wallet && !_walletChanged.Active())
    _walletChanged =
        wallet->OnCurrencyChanged.Subscribe([this](game::PlayerWallet&, const game::PlayerWallet::TransactionData&) {
          Refresh();
        });
  // New buttons have no text until this runs, and it must follow BuildButtons to reach them.
  Refresh();
}

void UpgradeButtonsStandIn::BuildButtons() {
  // Set even if no item turns out to be enabled, so the list is gone through once.
  _built = true;
  for (const auto& item : upgradesController->AllUpgradeItems) {
    // Read only here: enabling or disabling an item later adds or removes no button.
    if (!item->Enabled) continue;
    UIRect* rect = CreateRect(*row, item->Key() + " Button", kButtonSize);
    auto* image = rect->sceneObject().AddComponent<Image>();
    image->SetSprite("rounded_rect");
    image->type = ImageType::Sliced;
    auto* button = rect->sceneObject().AddComponent<Button>();
    UIRect* labelRect = CreateRect(*rect, "Label");
    labelRect->SetStretch();
    // The label is 16 units smaller than its button each way: 184 by 234 inside 200 by 250.
    labelRect->sizeDelta = {-16.f, -16.f};
    auto* label = labelRect->sceneObject().AddComponent<Text>();
    label->fontSize = 40.f;
    label->horizontalAlignment = HorizontalAlign::Center;
    label->verticalAlignment = VerticalAlign::Middle;

    ItemButton entry;
    entry.item = item.get();
    entry.button = button;
    entry.background = image;
    entry.label = label;
    // The closure captures the item and not `entry`, which is moved into the vector below and may
    // move again as the vector grows.
    game::UpgradeItemBase* raw = item.get();
    entry.click = button->onClick.Subscribe([this, raw] { Tap(raw); });
    _buttons.push_back(std::move(entry));
  }
}

void UpgradeButtonsStandIn::Tap(game::UpgradeItemBase* item) {
  game::UpgradesController* controller = upgradesController.Get();
  // Drops a click that arrives after the row was hidden, so nothing is bought outside Menu.
  if (!controller || !_shown) return;
  if (controller->TryUpgradeItem(item))
    engine::LogInfo(engine::Str("upgrade bought: ", item->Key(), " level ", item->ReadableLevelIndex()));
  else
    engine::LogInfo(engine::Str("upgrade refused: ", item->Key(), item->IsAtMaxLevel() ? " is at its maximum level"
                                                                                      : " costs more than the wallet holds"));
  Refresh();
}

// May run before the wallet exists or any button is built: without a wallet all buttons are
// dimmed, and without buttons the loop does nothing.
void UpgradeButtonsStandIn::Refresh() {
  game::UpgradesController* controller = upgradesController.Get();
  if (!controller) return;
  const game::PlayerWallet* wallet = controller->Wallet();
  for (ItemButton& entry : _buttons) {
    Text* label = entry.label.Get();
    Image* background = entry.background.Get();
    if (!label || !background) continue;
    label->SetText(LabelText(*entry.item));
    // An item at its maximum level counts as not affordable, so it is dimmed however full the
    // wallet is, and its price is not read.
    const bool affordable = wallet && !entry.item->IsAtMaxLevel() && wallet->HaveEnoughBalance(entry.item->Price());
    const engine::vec4 color = entry.item->BackgroundPrimaryColor;
    const float dim = affordable ? 1.f : kShortOfMoneyDim;
    // A channel of 0.8 becomes 0.44 when dimmed. Alpha stays 1, so the button darkens without
    // turning transparent.
    background->color = {color.r * dim, color.g * dim, color.b * dim, 1.f};
  }
}

// The callbacks capture `this`, so the subscriptions are dropped here; clearing the buttons drops
// their click subscriptions as well.
void UpgradeButtonsStandIn::OnDestroyed() {
  _stateChanged = {};
  _itemUpgraded = {};
  _walletChanged = {};
  _buttons.clear();
}

// gameManager is left unset on purpose: OnCreate looks it up when the scene build ends.
UpgradeButtonsStandIn* BuildUpgradeButtons(engine::Scene& scene, game::UpgradesController& controller) {
  engine::Scene::BuildScope build(scene);  // the stand-in's OnCreate sees every field set
  UIRect* canvas = CreateCanvas(scene, "Upgrade Buttons", CanvasMode::Screen, 10);
  // Wide enough for five buttons and four gaps: 5 * 200 + 4 * 14 = 1056 units. The width does not
  // follow the number of items.
  UIRect* row = CreateRect(*canvas, "Row", {5 * kButtonSize.x + 4 * kButtonSpacing, kButtonSize.y});
  // Anchors and pivot both sit at the bottom centre, so kRowBottom is the gap between the canvas
  // edge and the row's lower edge.
  row->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  row->pivot = {0.5f, 0.f};
  row->anchoredPosition = {0.f, kRowBottom};
  auto* layout = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = kButtonSpacing;
  layout->childAlignment = ChildAlignment::MiddleCenter;
  auto* group = row->sceneObject().AddComponent<UIGroup>();

  auto* standIn = canvas->sceneObject().AddComponent<UpgradeButtonsStandIn>();
  standIn->upgradesController = &controller;
  standIn->row = row;
  standIn->group = group;
  return standIn;
}

}  // namespace content
