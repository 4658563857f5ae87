/*
 * Builds the two finish panels as trees of interface objects and hands the parts to the game's
 * panel and stage components, which run them. The success panel holds a title and two stages,
 * bonus money first and upgrades second. Its title listens for the end of gameplay by itself and
 * fills in the level number, the result and the earnings, so it can report a failure too. The
 * bonus stage derives the bar's segments from the angle limits of the multiplier widget, which
 * keeps the picture and the pointer's zones in agreement. The fail panel has fixed texts and needs
 * just its retry button connected.
 */
#include "content/scene/FinishLooks.h"

#include <cmath>
#include <vector>

#include "content/scene/InterfaceKit.h"
#include "content/scene/MenuLooks.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/BonusMoneyFinishPanelStage.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedMoneyMultiplierWidget.h"
#include "game/ui/UIShineEffect.h"
#include "game/ui/UpgradeFinishPanelStage.h"
#include "game/utilities/GenericUtilities.h"

namespace content {

using namespace engine::ui;

namespace {

// The finish screen's title: whether the level was completed or failed, and what it earned.
class FinishTitle final : public engine::Component {
 public:
  engine::Ref<game::GameplayController> gameplay;
  engine::Ref<game::LevelManager> levels;
  engine::Ref<Text> title;
  engine::Ref<Text> earned;

  void OnCreate() override {
    // Both texts are built empty and get their content when this event arrives; without a gameplay
    // controller they stay blank.
    if (game::GameplayController* g = gameplay.Get())
      _finished = g->OnGameplayFinished.Subscribe([this](bool success) { Show(success); });
  }

 private:
  void Show(bool success) {
    // Without a level manager the title falls back to level 1.
    const int level = levels.Get() ? levels->ReadableLinearLevelIndex() : 1;
    if (Text* t = title.Get())
      t->SetText(success ? engine::Str("Level ", level, " completed!") : engine::Str("Level ", level, " failed"));
    // Earnings are rounded down before formatting, so 57.8 is shown from 57 and the player is not
    // promised a coin that was not fully earned. The sprite tag puts an icon after the number.
    if (Text* e = earned.Get(); e && gameplay.Get())
      e->SetText(engine::Str("+", game::GenericUtilities::KiloFormatNumber(static_cast<int>(
                                      std::floor(gameplay->EarnedSoftCurrencyInLevel()))),
                             " <sprite=0>"));
  }
  engine::Subscription _finished;
};

engine::SceneObject& ObjectOf(Graphic* graphic) { return graphic->sceneObject(); }

// The bar's five segments are as wide as the pointer's zones reach at its distance, so the zone
// under the needle's tip is the segment it points at.
constexpr float kPointerReach = 760.f;

game::BonusMoneyFinishPanelStage* BuildBonusStage(UIRect& panel, game::GameplayController& gameplay) {
  UIRect* root = kit::Panel(panel, "BonusMoneyStage");
  auto* stage = root->sceneObject().AddComponent<game::BonusMoneyFinishPanelStage>();
  stage->gameplayController = &gameplay;

  Text* heading = kit::Label(*root, "Heading", "Multiply your money!", {1000.f, 110.f}, {0.f, 300.f}, 76.f, kit::kWhite);
  kit::AddShadow(*heading);
  UIRect* bar = kit::Place(*root, "Bar", {900.f, 150.f}, {0.f, 130.f});
  auto* widget = bar->sceneObject().AddComponent<game::RewardedMoneyMultiplierWidget>();
  // Read from the widget just added, so the segments follow its limits. Three angles are needed,
  // in degrees and rising from the centre outwards; otherwise some widths below would come out
  // negative.
  const std::vector<float>& limits = widget->angleLimits;  // the bar's zones are the pointer's
  // Turns a pointer angle into a horizontal distance along the bar's centre line, which lies
  // kPointerReach above the pivot. An angle of 10 degrees gives 760 * tan(10°), about 134.
  const auto edge = [&](float degrees) { return kPointerReach * std::tan(degrees * engine::kDeg2Rad); };
  // Six edges from left to right enclose five segments, mirrored about the centre. With a first
  // limit of 10 degrees the middle segment runs from about -134 to 134.
  const float bounds[6] = {-edge(limits[2]), -edge(limits[1]), -edge(limits[0]), edge(limits[0]), edge(limits[1]), edge(limits[2])};
  const glm::vec4 colours[5] = {{0.93f, 0.36f, 0.25f, 1.f}, {1.f, 0.7f, 0.15f, 1.f}, {0.25f, 0.8f, 0.35f, 1.f},
                                {1.f, 0.7f, 0.15f, 1.f},   {0.93f, 0.36f, 0.25f, 1.f}};
  for (int i = 0; i < 5; ++i) {
    const float width = bounds[i + 1] - bounds[i];
    // The box is 6 narrower than its zone, which leaves a gap of 6 between neighbours: a zone 268
    // wide gets a box of 262. The centre is the midpoint of the two edges, so the gap is shared
    // evenly.
    Image* segment = kit::Box(*bar, "Segment" + std::to_string(i), {width - 6.f, 130.f},
                              {(bounds[i] + bounds[i + 1]) / 2.f, 0.f}, colours[i]);
    // Label i belongs to segment i, counted from the left, and is written into a slot that must
    // already exist, so multiplierTexts needs at least five. The labels start empty here.
    widget->multiplierTexts[i] = kit::Label(*segment->sceneObject().GetComponent<UIRect>(), "Value", "",
                                            {width - 12.f, 110.f}, {0.f, 0.f}, i == 2 ? 72.f : 54.f);
  }
  // The pointer turns about a point far below the bar; only its arrow, just above the bar, shows.
  UIRect* pivot = kit::Place(*root, "PointerPivot", {10.f, 10.f}, {0.f, 130.f - kPointerReach});
  // A child of the pivot, so turning the pivot swings it. Upright, its centre is at 130 - 760 +
  // 865 = 235, just over the bar. Moving the bar means moving the pivot with it, or the zones no
  // longer match the segments.
  kit::Box(*pivot, "Arrow", {90.f, 90.f}, {0.f, kPointerReach + 105.f}, kit::kWhite, "arrow_down");
  widget->pointerRotateTransform = &pivot->sceneObject();

  // The stage pops its buttons in by their scale, and a squash button owns its own scale: each button
  // sits at the centre of a holder that the stage scales.
  UIRect* rewardedHolder = kit::Place(*root, "RewardedHolder", {620.f, 180.f}, {0.f, -470.f});
  kit::ButtonParts rewarded =
      kit::MakeButton(*rewardedHolder, "RewardedButton", {620.f, 180.f}, {0.f, 0.f}, kit::kGreen, "0 <sprite=0>", 84.f);
  // Same size as the button and half transparent, so it greys the button while leaving its label
  // readable.
  Image* disabled = kit::Box(*rewarded.background->sceneObject().GetComponent<UIRect>(), "Disabled", {620.f, 180.f},
                             {0.f, 0.f}, {0.3f, 0.3f, 0.35f, 0.6f});
  auto* rewardedButton = rewarded.background->sceneObject().AddComponent<game::RewardedButton>();
  rewardedButton->buttonText = rewarded.label;
  rewardedButton->disabledImages.emplace_back(disabled);
  // The shine draws the button's own background with a moving band while an ad can be watched.
  auto* shine = rewarded.background->sceneObject().AddComponent<game::UIShineEffect>();
  shine->referenceImage = rewarded.background;
  shine->referenceShineMaterial = engine::Material::Create(engine::ShaderKind::Transparent);
  rewardedButton->shinnyEffect = shine;
  kit::Label(*root, "Claim", "Claim", {600.f, 80.f}, {0.f, -340.f}, 56.f, kit::kWhite);

  // The decline button has a panel of its own so that its UIGroup covers this button and nothing
  // else. The lookup below relies on kit::Panel having put that group on the object.
  UIRect* declineRoot = kit::Panel(*root, "NoThanks");
  kit::ButtonParts decline =
      kit::MakeButton(*declineRoot, "NoThanksButton", {420.f, 110.f}, {0.f, -680.f}, {0.f, 0.f, 0.f, 0.25f}, "No thanks", 56.f);
  auto* noThanks = decline.background->sceneObject().AddComponent<game::NoThanksButton>();
  noThanks->parentCanvasGroup = declineRoot->sceneObject().GetComponent<UIGroup>();

  stage->moneyMultiplierWidget = widget;
  stage->rewardedButton = rewardedButton;
  stage->noThanksButton = noThanks;
  // The holder is listed, not the button inside it, so that the stage and the squash effect do not
  // write the same scale.
  stage->animatedTransforms = {&ObjectOf(heading), &bar->sceneObject(), &rewardedHolder->sceneObject()};
  return stage;
}

game::UpgradeFinishPanelStage* BuildUpgradeStage(UIRect& panel, game::GameplayController& gameplay) {
  UIRect* root = kit::Panel(panel, "UpgradeStage");
  auto* stage = root->sceneObject().AddComponent<game::UpgradeFinishPanelStage>();
  Text* heading = kit::Label(*root, "Heading", "Upgrades", {900.f, 120.f}, {0.f, 300.f}, 88.f, kit::kWhite);
  kit::AddShadow(*heading);
  game::UpgradesPanel* upgrades = BuildUpgradeRow(*root, "Upgrades", {0.f, 20.f});
  // The same holder arrangement as for the rewarded button: the stage animates the holder and the
  // button keeps its own scale.
  UIRect* nextHolder = kit::Place(*root, "ContinueHolder", {560.f, 170.f}, {0.f, -470.f});
  kit::ButtonParts next =
      kit::MakeButton(*nextHolder, "ContinueButton", {560.f, 170.f}, {0.f, 0.f}, kit::kGreen, "Continue", 80.f);
  stage->continueButton = next.button;
  stage->upgradesPanel = upgrades;
  // Copied while building, so gameplay.upgradesController must be set before the panel is built,
  // as BuildCoreObjects does. A controller assigned later would not reach the stage.
  stage->upgradesController = gameplay.upgradesController;
  stage->animatedTransforms = {&ObjectOf(heading), &upgrades->sceneObject(), &nextHolder->sceneObject()};
  return stage;
}

}  // namespace

game::FinishSuccessPanel* BuildFinishSuccessPanel(UIRect& column, game::GameplayController& gameplay,
                                                  game::LevelManager& levels) {
  UIRect* root = kit::Panel(column, "FinishSuccessPanel");
  kit::Backdrop(*root, kit::kDim, true);
  Image* sun = kit::Box(*root, "Sun", {1080.f, 1080.f}, {0.f, 560.f}, {1.f, 0.85f, 0.4f, 0.35f}, "sun_rays");
  auto* title = root->sceneObject().AddComponent<FinishTitle>();
  title->gameplay = &gameplay;
  title->levels = &levels;
  title->title = kit::Label(*root, "Title", "", {1000.f, 130.f}, {0.f, 640.f}, 90.f, kit::kWhite);
  kit::AddShadow(*title->title);
  title->earned = kit::Label(*root, "Earned", "", {800.f, 100.f}, {0.f, 520.f}, 72.f, kit::kGold);
  kit::AddShadow(*title->earned);
  auto* panel = root->sceneObject().AddComponent<game::FinishSuccessPanel>();
  panel->chineseSun = &sun->sceneObject();
  // The order in the list matters, and a braced list is also evaluated from left to right, so the
  // bonus stage is both built and listed before the upgrade stage.
  panel->finishPanelStages = {BuildBonusStage(*root, gameplay), BuildUpgradeStage(*root, gameplay)};
  return panel;
}

// Takes neither gameplay nor levels, since its title names no level number and no earnings.
game::FinishFailPanel* BuildFinishFailPanel(UIRect& column) {
  UIRect* root = kit::Panel(column, "FinishFailPanel");
  kit::Backdrop(*root, kit::kDim, true);
  Image* band = kit::Box(*root, "TitleBand", {920.f, 200.f}, {0.f, 420.f}, {0.03f, 0.05f, 0.1f, 0.7f});
  kit::Label(*band->sceneObject().GetComponent<UIRect>(), "Title", "Level failed", {880.f, 140.f}, {0.f, 0.f}, 100.f,
             {1.f, 0.45f, 0.4f, 1.f});
  kit::ButtonParts retry = kit::MakeButton(*root, "RetryButton", {560.f, 170.f}, {0.f, -300.f}, kit::kBlue, "Retry", 84.f);
  auto* panel = root->sceneObject().AddComponent<game::FinishFailPanel>();
  panel->retryButton = retry.button;
  return panel;
}

}  // namespace content
