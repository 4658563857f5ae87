// The upgrade buttons as the player meets them: one per enabled item of the panel's display order,
// hidden until shown, clickable exactly while the item can be bought, refreshed by every balance
// change; a real tap on a button buys its item. The burst on the player takes the item's colour.
#include "game/economy/panel/UpgradesPanel.h"

#include <gtest/gtest.h>

#include "content/scene/MenuLooks.h"
#include "content/scene/UpgradeLooks.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradeItems.h"
#include "game/economy/panel/UpgradeVisualEffector.h"
#include "game/economy/UpgradesController.h"
#include "tests/game/GameFixture.h"

namespace {

using game::UpgradeItemBase;

// Sets up input, wallet and upgrade items so that the choice of panel and the balance alone decide
// what is shown and what can be bought. The item pointers refer to entries of the controller's own
// list.
class UpgradesPanelTest : public game_testing::GameFixture {
 protected:
  UpgradesPanelTest() : wallet("MainWallet", 0, 0, false) {
    // A fixed window size keeps the layout, and with it the tap positions, independent of the
    // machine's real window.
    engine::ui::UISystem::Install(scene).SetWindowSizeOverride(glm::vec2(540.f, 960.f));
    input = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
    controller = scene.CreateObject("Upgrades")->AddComponent<game::UpgradesController>();
    controller->AllUpgradeItems = game::MakeBuiltInUpgradeItems();
    // All items start with the same prices and power is then made dearer, so one balance can
    // separate them: 150 buys rate or range at 100 but not power at 200.
    for (const auto& item : controller->AllUpgradeItems) item->Prices = {100, 300};
    power = controller->GetUpgradeItem<game::PowerUpgradeItem>();
    rate = controller->GetUpgradeItem<game::RateUpgradeItem>();
    range = controller->GetUpgradeItem<game::RangeUpgradeItem>();
    income = controller->GetUpgradeItem<game::IncomeUpgradeItem>();
    evolve = controller->GetUpgradeItem<game::EvolveUpgradeItem>();
    power->Prices = {200, 400};
    // Display order and the enabled flag are set here, ahead of MakePanel, because a panel picks
    // its items when it is initialised.
    income->Display = UpgradeItemBase::DisplayOrder::OnEnd;
    evolve->Enabled = false;
  }

  // The controller is initialised with the wallet before the panel is initialised from the
  // controller. The flag selects the display order: true gives the start items, false the ones
  // marked OnEnd. A test may call this twice; both panels then share the one controller and
  // wallet.
  game::UpgradesPanel* MakePanel(bool startItems) {
    engine::Scene::BuildScope scope(scene);
    engine::ui::UIRect* canvas = engine::ui::CreateCanvas(scene, "Canvas");
    game::UpgradesPanel* panel = content::BuildUpgradeRow(*canvas, "Row", {0.f, 0.f});
    controller->Initialize(wallet, 100);
    panel->Initialize(*controller, startItems);
    return panel;
  }

  // Goes through the real input path. The first frame gives the button its final rectangle, the
  // tap is scheduled for the next frame at the centre of that rectangle, and three more frames
  // carry it through to the button.
  void TapOn(game::UpgradeItemWidget& widget) {
    Step(1);  // laid out
    auto* rect = widget.sceneObject().GetComponent<engine::ui::UIRect>();
    input->Tap(engine::Time::FrameCount() + 1, rect->SpaceBounds().Center());
    Step(3);
  }

  // One flag per widget in panel order, which for the start panel is power, rate, range.
  std::vector<bool> Clickable(const game::UpgradesPanel& panel) {
    std::vector<bool> out;
    for (game::UpgradeItemWidget* widget : panel.Widgets()) out.push_back(widget->GetButton()->Interactable());
    return out;
  }

  game::PlayerWallet wallet;
  engine::ScriptedInput* input = nullptr;
  game::UpgradesController* controller = nullptr;
  UpgradeItemBase *power = nullptr, *rate = nullptr, *range = nullptr, *income = nullptr, *evolve = nullptr;
};

TEST_F(UpgradesPanelTest, EachPanelShowsTheEnabledItemsOfItsOrderHiddenUntilShown) {
  game::UpgradesPanel* menu = MakePanel(true);
  game::UpgradesPanel* finish = MakePanel(false);
  ASSERT_EQ(menu->Widgets().size(), 3u);  // evolve is disabled, income shows at the end
  EXPECT_EQ(menu->Widgets()[0]->UpgradeItem(), power);
  EXPECT_EQ(menu->Widgets()[1]->UpgradeItem(), rate);
  EXPECT_EQ(menu->Widgets()[2]->UpgradeItem(), range);
  ASSERT_EQ(finish->Widgets().size(), 1u);
  EXPECT_EQ(finish->Widgets()[0]->UpgradeItem(), income);

  // Hidden means two things together: fully transparent, and left out of the layout so that no gap
  // is kept for the button. Show has to undo both.
  game::UpgradeItemWidget& first = *menu->Widgets()[0];
  EXPECT_EQ(first.canvasGroup->alpha, 0.f);
  EXPECT_TRUE(first.layoutElement->ignoreLayout);
  menu->Show();
  EXPECT_EQ(first.canvasGroup->alpha, 1.f);
  EXPECT_FALSE(first.layoutElement->ignoreLayout);
  EXPECT_EQ(first.titleText->GetText(), power->DisplayName);
  EXPECT_EQ(first.levelText->GetText(), "Level 1");
  EXPECT_EQ(first.priceText->GetText(), "200 <sprite=0>");
  // The inner panel is a pale tint of the primary colour; the badge is the secondary colour.
  EXPECT_EQ(first.upgradeLevelImage->color, power->BackgroundSecondaryColor);
  const glm::vec4 inner = first.innerContentImage->color;
  // The smallest channel above 0.9 proves the colour is pale; the next check rules out plain
  // opaque white.
  EXPECT_GT(std::min({inner.r, inner.g, inner.b}), 0.9f);
  EXPECT_NE(inner, glm::vec4(1.f));
}

TEST_F(UpgradesPanelTest, APurchaseThatLeavesTooLittleMakesEveryButtonUnclickableAtOnce) {
  game::UpgradesPanel* menu = MakePanel(true);
  menu->Show();
  // 250 covers all three first prices (200, 100, 100), while 150 no longer covers power. Nothing
  // but the wallet is touched between the checks.
  wallet.SetExactCurrency(250.f);  // the balance change refreshes the buttons
  EXPECT_EQ(Clickable(*menu), (std::vector<bool>{true, true, true}));
  wallet.SetExactCurrency(150.f);
  EXPECT_EQ(Clickable(*menu), (std::vector<bool>{false, true, true}));
  wallet.SetExactCurrency(250.f);

  // The purchase takes 200 of the 250. The 50 left is below power's next price of 400 and below
  // the 100 of the other two, so all three buttons go dead together, not just the one tapped.
  TapOn(*menu->Widgets()[0]);
  EXPECT_EQ(power->ReadableLevelIndex(), 2);
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 50.f);
  EXPECT_EQ(menu->Widgets()[0]->levelText->GetText(), "Level 2");
  EXPECT_EQ(menu->Widgets()[0]->priceText->GetText(), "400 <sprite=0>");
  EXPECT_EQ(Clickable(*menu), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(log.Contains("button pressed: Upgrade_PowerUpgradeItem", engine::LogLevel::Info));

  // An unclickable button takes the tap (the level behind it gets nothing) but buys nothing.
  TapOn(*menu->Widgets()[1]);
  EXPECT_EQ(rate->ReadableLevelIndex(), 1);
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 50.f);
}

TEST_F(UpgradesPanelTest, AnItemAtItsMaximumLevelIsUnclickableWhateverTheBalance) {
  game::UpgradesPanel* menu = MakePanel(true);
  // The item already stands at level 1, so a maximum of 1 leaves nothing to buy. With 10000 in the
  // wallet, price cannot be the reason its button is unclickable.
  range->SetMaxLevel(1);
  menu->Show();
  wallet.SetExactCurrency(10000.f);
  EXPECT_EQ(Clickable(*menu), (std::vector<bool>{true, true, false}));
  // Clickability was right after the balance change alone; the price text is read after an
  // explicit refresh.
  menu->Widgets()[2]->UpdateData();
  EXPECT_EQ(menu->Widgets()[2]->priceText->GetText(), "MAX");
  TapOn(*menu->Widgets()[2]);
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 10000.f);
}

TEST_F(UpgradesPanelTest, TheBurstOnThePlayerTakesTheItemsColourAndKeepsItsWhites) {
  auto* effector = scene.CreateObject("Effector")->AddComponent<game::UpgradeVisualEffector>();
  effector->upgradeVisualParticleTemplate = content::UpgradeVisualParticleTemplate();
  engine::SceneObject* player = scene.CreateObject("Player");
  player->transform().SetPosition({2.f, 0.f, 5.f});
  // There is no panel here, so the controller is initialised by hand, before the effector is
  // initialised from it. The targets have to be assigned before the purchase, since the burst is
  // placed on them.
  controller->Initialize(wallet, 100);
  effector->Initialize(*controller);
  engine::Transform* targets[] = {&player->transform()};
  effector->AssignTargets(targets);
  wallet.SetExactCurrency(1000.f);
  // Buys straight through the controller, which shows that the burst hangs on the upgrade itself
  // and not on a button press.
  ASSERT_TRUE(controller->TryUpgradeItem(rate));

  auto* burst = scene.FindFirstOfType<game::UpgradeVisualParticle>();
  ASSERT_NE(burst, nullptr);
  // The burst appears one unit above the player's position, at (2, 1, 5) for a player at (2, 0,
  // 5).
  EXPECT_LT(glm::length(burst->transform().Position() - glm::vec3(2.f, 1.f, 5.f)), 1e-4f);
  engine::ParticleSystem* sparks = burst->particles.front().Get();
  EXPECT_EQ(sparks->startColor, rate->BackgroundPrimaryColor);
  // Recolouring goes key by key: a near-white key is kept, another takes the item's primary
  // colour. Tinting them all would lose the bright core.
  EXPECT_EQ(sparks->colorOverLifetime.colorKeys[0].color, glm::vec3(1.f));  // the white core stays
  EXPECT_EQ(sparks->colorOverLifetime.colorKeys[1].color, glm::vec3(rate->BackgroundPrimaryColor));
  EXPECT_TRUE(sparks->IsPlaying());
  // The burst removes itself once it has played out, so no one has to keep track of it.
  EXPECT_EQ(sparks->stopAction, engine::StopAction::Destroy);

  // The near-white rule at its edge.
  EXPECT_TRUE(game::UpgradeVisualParticle::IsNearWhite({1.f, 0.98f, 0.97f}));
  // One channel at 0.96 is enough to fail although the other two are at full, so the test is made
  // per channel and not on the average, which would be about 0.99.
  EXPECT_FALSE(game::UpgradeVisualParticle::IsNearWhite({1.f, 0.96f, 1.f}));
}

}  // namespace
