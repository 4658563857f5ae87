/*
 * Builds the loading screen, menu, settings popup, gameplay panel and level display as trees of
 * rects under the portrait column. Each builder makes the visible parts first, then adds the
 * game's component and points its fields at them, so the behaviour stays in those components and
 * only layout and wiring are here. Positions are measured from the parent's centre, with y growing
 * upwards.
 */
#include "content/scene/MenuLooks.h"

#include "content/scene/InterfaceKit.h"
#include "content/scene/UpgradeLooks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/AnimatedTextWidget.h"

namespace content {

using namespace engine::ui;

namespace {
// Distances from the edges are written against these two, which make the column 1920 units high:
// kTop - 110 is y = 850.
constexpr float kTop = 960.f;  // the column's top edge, from its centre
constexpr float kBottom = -960.f;
}  // namespace

game::UpgradesPanel* BuildUpgradeRow(UIRect& parent, const std::string& name, glm::vec2 position) {
  UIRect* row = kit::Place(parent, name, {1040.f, kUpgradeCardHeight + 40.f}, position);
  auto* layout = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 30.f;
  layout->childAlignment = ChildAlignment::MiddleCenter;
  auto* panel = row->sceneObject().AddComponent<game::UpgradesPanel>();
  // The row is its own container, so the upgrade cards become children of the object with the
  // layout group, which spaces them 30 apart around the centre.
  panel->itemsContainer = row;
  panel->upgradeItemWidgetTemplate = UpgradeItemWidgetTemplate();
  return panel;
}

game::LoadingPanel* BuildLoadingPanel(UIRect& column, float seconds) {
  UIRect* root = kit::Panel(column, "LoadingPanel");
  // The loading screen covers the whole window: nothing of the game is ready behind it yet.
  UIRect* cover = CreateRect(*root, "Cover");
  cover->SetStretch();
  // On a stretched rect this is added to the parent's size: 2000 units beyond it on each side,
  // enough to cover the window around the portrait column as well.
  cover->sizeDelta = {4000.f, 4000.f};
  auto* image = cover->sceneObject().AddComponent<Image>();
  image->color = {0.16f, 0.36f, 0.72f, 1.f};
  image->raycastTarget = true;
  kit::Box(*root, "Sun", {1000.f, 1000.f}, {0.f, 250.f}, {1.f, 0.9f, 0.5f, 0.25f}, "sun_rays");
  kit::AddShadow(*kit::Label(*root, "Title", "Deflect Runner", {1000.f, 170.f}, {0.f, 320.f}, 120.f, kit::kWhite));
  kit::Box(*root, "Sword", {240.f, 240.f}, {0.f, 20.f}, kit::kWhite, "sword_3");
  // Typed out over and over while the game gets ready; left-aligned in a rect as wide as the whole
  // word, so that it grows to the right and stands centred once complete.
  Text* loadingText = kit::Label(*root, "Loading", "Loading...", {310.f, 100.f}, {0.f, -520.f}, 64.f,
                                 {1.f, 1.f, 1.f, 0.85f}, engine::HorizontalAlign::Left);
  // The ten characters of \"Loading...\" take 0.8 seconds to type at this pace. A longer text
  // would also need a wider rect to stay centred.
  loadingText->sceneObject().AddComponent<game::AnimatedTextWidget>()->timePerCharacter = 0.08f;
  auto* panel = root->sceneObject().AddComponent<game::LoadingPanel>();
  panel->loadingDuration = seconds;
  return panel;
}

game::MenuPanel* BuildMenuPanel(UIRect& column) {
  UIRect* root = kit::Panel(column, "MenuPanel");
  kit::ButtonParts start =
      kit::MakeButton(*root, "StartButton", {760.f, 170.f}, {0.f, 470.f}, {0.05f, 0.07f, 0.12f, 0.45f}, "Tap to play", 96.f);
  // A child of the button, so it moves with it. At (300, -90) it hangs over the lower right of a
  // button that reaches 380 to the side and 85 down.
  kit::Box(*start.background->sceneObject().GetComponent<UIRect>(), "Hand", {120.f, 120.f}, {300.f, -90.f}, kit::kWhite,
           "hand_open");
  kit::ButtonParts settings = kit::MakeButton(*root, "SettingsButton", {130.f, 130.f}, {-440.f, kTop - 110.f},
                                              {0.05f, 0.07f, 0.12f, 0.45f}, "", 0.f);
  kit::Box(*settings.background->sceneObject().GetComponent<UIRect>(), "Gear", {96.f, 96.f}, {0.f, 0.f}, kit::kWhite,
           "gear");
  // Puts the cards' lower edge 40 above the column's bottom, at y = -920. The row is 40 taller
  // than a card, so its own edge lies 20 lower, at -940.
  game::UpgradesPanel* upgrades = BuildUpgradeRow(*root, "Upgrades", {0.f, kBottom + 40.f + kUpgradeCardHeight / 2.f});
  auto* panel = root->sceneObject().AddComponent<game::MenuPanel>();
  panel->startButton = start.button;
  panel->settingsButton = settings.button;
  panel->upgradesPanel = upgrades;
  return panel;
}

game::GameplayPanel* BuildGameplayPanel(UIRect& column) {
  return kit::Panel(column, "GameplayPanel")->sceneObject().AddComponent<game::GameplayPanel>();
}

game::SettingsPopup* BuildSettingsPopup(UIRect& column, const std::string& privacyPolicyUrl) {
  UIRect* root = kit::Panel(column, "SettingsPopup");
  kit::Backdrop(*root, kit::kDim, true);
  UIRect* card = kit::Box(*root, "Card", {860.f, 860.f}, {0.f, 40.f}, kit::kCard, "rounded_rect", true)
                     ->sceneObject()
                     .GetComponent<UIRect>();
  // The component goes on the root rather than the card, next to the UIGroup, so hiding the popup
  // hides the dimmed backdrop too.
  auto* popup = root->sceneObject().AddComponent<game::SettingsPopup>();
  popup->privacyPolicyUrl = privacyPolicyUrl;
  popup->titleText = kit::Label(*card, "Title", "Settings", {600.f, 120.f}, {0.f, 330.f}, 88.f, kit::kInk);
  // Reaches 405 from the card's centre each way, which leaves 25 units to the card's edge at 430.
  kit::ButtonParts close = kit::MakeButton(*card, "CloseButton", {110.f, 110.f}, {350.f, 350.f}, {0.9f, 0.3f, 0.3f, 1.f},
                                           "X", 64.f);
  popup->closeButton = close.button;
  kit::Label(*card, "SoundLabel", "Sound", {420.f, 100.f}, {-150.f, 150.f}, 64.f, kit::kInk, engine::HorizontalAlign::Left);
  // Stands on the same y as its label, as the vibration switch does 160 units lower; move a label
  // and its switch together.
  popup->soundToggle = kit::MakeSwitch(*card, "SoundToggle", {250.f, 150.f});
  kit::Label(*card, "VibrationLabel", "Vibration", {420.f, 100.f}, {-150.f, -10.f}, 64.f, kit::kInk,
             engine::HorizontalAlign::Left);
  popup->vibrationToggle = kit::MakeSwitch(*card, "VibrationToggle", {250.f, -10.f});
  kit::ButtonParts privacy =
      kit::MakeButton(*card, "PrivacyPolicyButton", {560.f, 110.f}, {0.f, -200.f}, kit::kBlue, "Privacy Policy", 54.f);
  popup->privacyPolicyButton = privacy.button;
  kit::Label(*card, "Hint", "Esc closes, M switches the sound", {780.f, 70.f}, {0.f, -340.f}, 40.f, kit::kGrey);
  // Hidden until the menu's settings button (or Escape) opens it.
  root->sceneObject().GetComponent<UIGroup>()->SetVisible(false);
  return popup;
}

LevelHud BuildLevelHud(UIRect& column) {
  LevelHud hud;
  hud.root = CreateRect(column, "LevelHUD");
  hud.root->SetStretch();
  Image* levelPill = kit::Box(*hud.root, "LevelPill", {360.f, 120.f}, {0.f, kTop - 110.f}, {0.05f, 0.07f, 0.12f, 0.55f});
  hud.levelText = kit::Label(*levelPill->sceneObject().GetComponent<UIRect>(), "Level", "Level 1", {340.f, 110.f},
                             {0.f, 0.f}, 70.f);
  kit::AddShadow(*hud.levelText);
  // Spans 180 to 510 across, so its left edge just meets the level pill's right edge at 180.
  // Widening either pill makes them overlap.
  Image* moneyPill = kit::Box(*hud.root, "MoneyPill", {330.f, 110.f}, {345.f, kTop - 110.f}, {0.05f, 0.07f, 0.12f, 0.55f});
  UIRect* moneyRect = moneyPill->sceneObject().GetComponent<UIRect>();
  Image* icon = kit::Box(*moneyRect, "Coin", {92.f, 92.f}, {-112.f, 0.f}, kit::kWhite, "coin");
  // Spans -55 to 155 within the pill, clear of the coin, which ends at -66, and of the pill's edge
  // at 165.
  Text* amount = kit::Label(*moneyRect, "Amount", "0", {210.f, 100.f}, {50.f, 0.f}, 64.f, kit::kGold,
                            engine::HorizontalAlign::Center);
  // A rect without size on the coin's centre: the pill's x of 345 plus the coin's -112 gives 233.
  // It hangs from the display's root and not from the pill, so these numbers have to follow if the
  // pill or the coin moves.
  UIRect* particles = kit::Place(*hud.root, "CoinParticles", {0.f, 0.f}, {345.f - 112.f, kTop - 110.f});
  auto* currency = moneyRect->sceneObject().AddComponent<game::CurrencyHudWidget>();
  currency->currencyIconImage = icon;
  currency->currencyAmountText = amount;
  currency->particleContainer = particles;
  currency->particleScale = 0.7f;
  // Per frame these are felt at 60 frames a second: the coins home in within about a second.
  currency->particleMoveAcceleration = 9000.f;
  currency->maxParticleSpeed = 3200.f;
  hud.currency = currency;
  return hud;
}

}  // namespace content
