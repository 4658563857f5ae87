/*
 * Builds two offer cards from the interface kit's parts and stores the parts that change later in
 * the panel component on each card. BuildCard makes the shared frame, and the two panel builders
 * add their own block to it. BuildPopupOffers puts the blocker and both cards under one stretched
 * root, and returns a function that has to run before anything under that root can be seen.
 */
#include "content/scene/OfferLooks.h"

#include <utility>

#include "content/scene/InterfaceKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/offers/PopupOfferController.h"
#include "game/ui/offers/PopupOfferControllerPanel.h"
#include "game/ui/offers/PopupOfferPanels.h"
#include "game/ui/offers/PopupStatsInfoPanel.h"

namespace content {

using namespace engine::ui;

namespace {

constexpr glm::vec2 kCardSize{900.f, 1180.f};
constexpr float kCardY = 40.f;
constexpr float kIconY = 270.f;
constexpr glm::vec4 kSameValue{0.33f, 0.35f, 0.42f, 1.f};
constexpr glm::vec4 kHigherValue{0.07f, 0.6f, 0.f, 1.f};

// Neither pointer is checked, so the graphic must exist and its object must carry a UIRect.
UIRect& RectOf(Graphic* graphic) { return *graphic->sceneObject().GetComponent<UIRect>(); }

// The parts every offer card has; the offer's own content goes between the icon and the claim.
template <typename Panel>
Panel* BuildCard(UIRect& root, const std::string& name, const std::string& title, const char* icon) {
  UIRect* rect = kit::Panel(root, name);
  auto* panel = rect->sceneObject().template AddComponent<Panel>();
  // This group covers the whole card; the decline button below gets a second group of its own.
  panel->canvasGroup = rect->sceneObject().GetComponent<UIGroup>();
  kit::Box(*rect, "Card", kCardSize, {0.f, kCardY}, kit::kCard, "rounded_rect", true);
  // Centred on the card's top edge: 40 + 1180 / 2 = 630, so the 96-unit ribbon runs from 582 to
  // 678, half of it above the card.
  Image* ribbon = kit::Box(*rect, "Ribbon", {520.f, 96.f}, {0.f, kCardY + kCardSize.y / 2.f}, kit::kGold);
  kit::Label(RectOf(ribbon), "Ribbon", "Special offer", {500.f, 80.f}, {0.f, 0.f}, 52.f, kit::kInk);
  panel->titleText = kit::Label(*rect, "Title", title, {840.f, 110.f}, {0.f, 500.f}, 76.f, kit::kInk);
  // Sharing kIconY keeps the rays centred on the icon; at 460 units against 250 they stick out 105
  // on each side.
  panel->sunrayImage = kit::Box(*rect, "Sunrays", {460.f, 460.f}, {0.f, kIconY}, {1.f, 0.8f, 0.3f, 0.55f}, "sun_rays");
  panel->iconImage = kit::Box(*rect, "Icon", {250.f, 250.f}, {0.f, kIconY}, kit::kWhite, icon);

  kit::ButtonParts claim = kit::MakeButton(*rect, "ClaimButton", {600.f, 170.f}, {0.f, -400.f}, kit::kGreen, "Claim", 76.f);
  // A child of the button with the same size, so it covers the button exactly and moves with it.
  Image* disabled = kit::Box(RectOf(claim.background), "Disabled", {600.f, 170.f}, {0.f, 0.f}, {0.3f, 0.3f, 0.35f, 0.6f});
  auto* rewarded = claim.background->sceneObject().AddComponent<game::RewardedButton>();
  rewarded->buttonText = claim.label;
  rewarded->disabledImages.emplace_back(disabled);
  panel->rewardedClaimButton = rewarded;

  // The decline button sits in its own panel so that its fade changes this group's alpha and
  // leaves the card alone. At -690 it lies below the card, whose bottom edge is at 40 - 590 =
  // -550.
  UIRect* declineRoot = kit::Panel(*rect, "NoThanks");
  kit::ButtonParts decline =
      kit::MakeButton(*declineRoot, "NoThanksButton", {420.f, 110.f}, {0.f, -690.f}, {0.f, 0.f, 0.f, 0.3f}, "No thanks", 56.f);
  auto* noThanks = decline.background->sceneObject().AddComponent<game::NoThanksButton>();
  noThanks->parentCanvasGroup = declineRoot->sceneObject().GetComponent<UIGroup>();
  noThanks->playFadeInOnEnable = true;
  noThanks->fadeInDelay = 1.f;
  noThanks->fadeInDuration = 0.5f;
  panel->noThanksButton = noThanks;
  return panel;
}

// The columns share a 780-unit row without overlapping: name from -370 to -70, previous value -5
// to 165, arrow 170 to 220, next value 225 to 395. Widening one means moving its neighbours.
game::PopupStatInfoLine* BuildStatLine(UIRect& parent, const std::string& stat, float y) {
  UIRect* row = kit::Place(parent, stat + "Line", {780.f, 84.f}, {0.f, y});
  kit::Box(*row, "Band", {780.f, 84.f}, {0.f, 0.f}, {0.9f, 0.91f, 0.96f, 1.f});
  kit::Label(*row, "Name", stat, {300.f, 80.f}, {-220.f, 0.f}, 52.f, kit::kInk, engine::HorizontalAlign::Left);
  auto* line = row->sceneObject().AddComponent<game::PopupStatInfoLine>();
  line->previousValueText = kit::Label(*row, "Previous", "", {170.f, 80.f}, {80.f, 0.f}, 52.f, kSameValue);
  kit::Box(*row, "Arrow", {50.f, 50.f}, {195.f, 0.f}, kSameValue, "arrow_right");
  line->nextValueText = kit::Label(*row, "Next", "", {170.f, 80.f}, {310.f, 0.f}, 58.f, kHigherValue);
  line->sameValueColor = kSameValue;
  line->higherValueColor = kHigherValue;
  // Runs last, when both texts and both colours are already set on the line.
  line->Initialize();
  return line;
}

// The lines are 84 high and 95 apart, which leaves gaps of 11. With the block at -60 the last one
// ends at -60 - 130 - 42 = -232, clear of the claim button's top at -315.
game::ExamplePopupOfferPanel* BuildExamplePanel(UIRect& root) {
  auto* panel = BuildCard<game::ExamplePopupOfferPanel>(root, "ExamplePopupOfferPanel", "A better sword!", "sword_1");
  UIRect* block = kit::Place(*panel->sceneObject().GetComponent<UIRect>(), "Stats", {800.f, 380.f}, {0.f, -60.f});
  auto* stats = block->sceneObject().AddComponent<game::PopupStatsInfoPanel>();
  stats->levelText = kit::Label(*block, "Level", "", {600.f, 70.f}, {0.f, 145.f}, 56.f, kit::kInk);
  stats->powerStatInfoLine = BuildStatLine(*block, "Power", 60.f);
  stats->rateStatInfoLine = BuildStatLine(*block, "Rate", -35.f);
  stats->rangeStatInfoLine = BuildStatLine(*block, "Range", -130.f);
  panel->statsInfoPanel = stats;
  return panel;
}

game::MathGateLimitPopupOfferPanel* BuildGateLimitPanel(UIRect& root) {
  auto* panel =
      BuildCard<game::MathGateLimitPopupOfferPanel>(root, "MathGateLimitPopupOfferPanel", "Higher gate limit!", "arrow_up");
  // BuildCard leaves every icon white, so the tint has to be replaced after it returns.
  panel->iconImage->color = kit::kGreen;
  UIRect& card = *panel->sceneObject().GetComponent<UIRect>();
  UIRect* block = kit::Place(card, "TextInfo", {800.f, 300.f}, {0.f, -80.f});
  // The info text is a child of this block and is switched along with it; the new limit below
  // hangs on the card itself and is not.
  panel->textBasedInfo = &block->sceneObject();
  panel->infoText = kit::Label(*block, "Info", "", {800.f, 220.f}, {0.f, -20.f}, 44.f, kit::kInk);
  // Placed from kIconY so it follows the icon: at x 190, y 160 it overlaps the icon's lower right
  // corner.
  panel->popupInfoText = kit::Label(card, "NewLimit", "", {260.f, 120.f}, {190.f, kIconY - 110.f}, 92.f, kHigherValue);
  return panel;
}

}  // namespace

PopupOffers BuildPopupOffers(engine::Scene& scene, UIRect& column, game::GameplayController& gameplay) {
  auto* controller = scene.CreateObject("PopupOfferController")->AddComponent<game::PopupOfferController>();
  gameplay.popupOffersController = controller;

  UIRect* root = CreateRect(column, "PopupOffers");
  root->SetStretch();
  auto* controllerPanel = root->sceneObject().AddComponent<game::PopupOfferControllerPanel>();
  Image* blocker = kit::Backdrop(*root, kit::kDim, true);
  controllerPanel->inputBlocker = blocker->sceneObject().GetComponent<UIRect>();
  // A braced list is evaluated left to right, so the example card is created first and the gate
  // limit card second, both after the blocker.
  controllerPanel->popupOfferPanels = {BuildExamplePanel(*root), BuildGateLimitPanel(*root)};

  engine::Ref<game::PopupOfferController> controllerRef = controller;
  engine::Ref<game::PopupOfferControllerPanel> panelRef = controllerPanel;
  // Nothing of the offers shows (or takes a tap) before the manager ties them to their offers after
  // the loading, which hides every card: until then a group hides them all (their objects stay
  // active and laid out).
  auto* untilTied = root->sceneObject().AddComponent<engine::ui::UIGroup>();
  untilTied->SetVisible(false);
  engine::Ref<engine::ui::UIGroup> untilTiedRef = untilTied;
  // The function may outlive the scene's objects, so it holds Refs and does nothing once the
  // controller or its panel is gone. The group is shown after Initialize; in the reverse order the
  // cards would be visible before being hidden.
  auto initialize = [controllerRef, panelRef, untilTiedRef] {
    if (!controllerRef.Get() || !panelRef.Get()) return;
    panelRef->Initialize(*controllerRef.Get());
    if (engine::ui::UIGroup* group = untilTiedRef.Get()) group->SetVisible(true);
  };
  return {std::move(initialize), controllerPanel->inputBlocker.Get()};
}

}  // namespace content
