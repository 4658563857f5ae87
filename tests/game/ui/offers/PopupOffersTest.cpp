/*
 * Tests the offers at three depths. The level rule is asked directly on a lone offer, the stat
 * line is a bare component with two texts, and the cards run in the whole main scene with a
 * scripted ad service. In the scene, LevelPrepared decides which cards show, a click on a card
 * runs its ad or declines it, and the result is read from the recorded closes, the stored claim,
 * the reward and the input blocker. The ad service is installed apart from the scene, so its
 * fixture has to take it out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/GameplayController.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/offers/PopupOfferController.h"
#include "game/ui/offers/PopupOfferControllerPanel.h"
#include "game/ui/offers/PopupOfferPanels.h"
#include "game/ui/offers/PopupOffers.h"
#include "game/ui/offers/PopupStatsInfoPanel.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/InterfaceFixture.h"

// Popup offers: when an offer is due, what a claim stores and does, and the three ways a card closes.
namespace {

using game::GameConfigs;
using game::GameState;

// The level rule, on the gate-limit offer (the example offer's rule is the same with its own list).
class OfferLevelRule : public game_testing::TunedGameFixture {
 protected:
  // The rule works from its arguments, the stored claim and the tuning, so the offer can be built
  // on null pointers here.
  game::MathGateLimitPopupOffer offer{nullptr, nullptr};
};

TEST_F(OfferLevelRule, DueOnTheListedLevelsAndEveryStepPastTheListNeverOnASessionsFirstLevel) {
  // The levels are the listed lifetime levels, and session counts the levels since the game
  // started. With atSessionStart false the session's first level is barred even if it is listed;
  // with it true, only the list decides.
  struct Case {
    std::vector<int> levels;
    bool atSessionStart;
    int session, lifetime;
    bool due;
  };
  // Past its end the list goes on by the difference of its two entries. {2, 5} has a step of 3, so
  // 8 and 11 follow and 10 does not; {2, 4} goes on with 6 and 8. A step of 0 or below, or a
  // single entry, gives nothing to go on with.
  const std::vector<Case> cases = {
      {{2, 4}, true, 3, 2, true},   {{2, 4}, true, 3, 3, false},  {{2, 4}, true, 3, 4, true},
      {{2, 4}, true, 3, 5, false},  {{2, 4}, true, 3, 6, true},   {{2, 4}, true, 3, 8, true},
      {{2, 4}, true, 3, 1, false},  {{2, 5}, true, 3, 11, true},  {{2, 5}, true, 3, 10, false},
      {{2, 4}, false, 1, 4, false},  // the first level since the game started, whatever its number
      {{2, 4}, true, 1, 4, true},   {{2, 4}, false, 2, 4, true},
      {{3}, true, 2, 3, true},      {{3}, true, 2, 6, false},     // one entry: only that level
      {{4, 4}, true, 2, 8, false},  {{6, 4}, true, 2, 8, false},  // no step, a falling list: no repeats
      {{}, true, 2, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(offer.CheckShouldBeShownBasedOnLeveIndex(c.session, c.lifetime, c.levels, c.atSessionStart), c.due)
        << "levels of " << c.levels.size() << ", session " << c.session << ", lifetime " << c.lifetime;
}

TEST_F(OfferLevelRule, AClaimedLevelIsNotDueAgainUnlessTheTuningAllowsIt) {
  const std::vector<int> levels{2, 4};
  // The claim is kept under the offer's key plus a fixed suffix. It bars only the very level it
  // names: 4 is refused, while 6, the next level by the step of 2, is due again. Session 2 is
  // passed throughout, so the first-level rule plays no part.
  ASSERT_TRUE(prefs().SetInt("MathGateLimitOffer_LastClaimedLifetimeReadableLevelIndex", 4));
  EXPECT_FALSE(offer.CheckShouldBeShownBasedOnLeveIndex(2, 4, levels, false));
  EXPECT_TRUE(offer.CheckShouldBeShownBasedOnLeveIndex(2, 6, levels, false));
  GameConfigs::Instance().OfferPopupsCanBeShownIfClaimedAtSameLevel = true;
  EXPECT_TRUE(offer.CheckShouldBeShownBasedOnLeveIndex(2, 4, levels, false));
}

class StatLine : public testing_support::SceneFixture {};

TEST_F(StatLine, TheNextValueIsGreenOnlyWhenHigherOrWhenThereWasNone) {
  struct Case {
    bool previousEmpty;
    float previous, next;
    const char* previousText;
    const char* nextText;
    bool higher;
  };
  // In the last row previousEmpty outweighs the number: the 7 is shown as 0, and 5 counts as
  // higher although it is below 7. Equal values keep the plain colour. Whole numbers are written
  // without decimals, and 12.5 keeps its own.
  const Case cases[] = {{false, 10.f, 10.f, "10", "10", false},
                        {false, 10.f, 12.5f, "10", "12.5", true},
                        {false, 10.f, 8.f, "10", "8", false},
                        {true, 7.f, 5.f, "0", "5", true}};
  for (const Case& c : cases) {
    engine::SceneObject* object = scene.CreateObject("Line");
    auto* line = object->AddComponent<game::PopupStatInfoLine>();
    line->previousValueText = scene.CreateObject("Previous")->AddComponent<engine::ui::Text>();
    line->nextValueText = scene.CreateObject("Next")->AddComponent<engine::ui::Text>();
    line->sameValueColor = {1.f, 1.f, 1.f, 1.f};
    line->higherValueColor = {0.f, 1.f, 0.f, 1.f};
    line->SetValues(false, c.previousEmpty, c.previous, c.next);
    EXPECT_EQ(line->previousValueText->GetText(), c.previousText);
    EXPECT_EQ(line->nextValueText->GetText(), c.nextText);
    EXPECT_EQ(line->nextValueText->color, c.higher ? line->higherValueColor : line->sameValueColor) << c.next;
  }
}

// An ad that ends as told, once per request.
class ScriptedRewardedAds final : public game::IRewardedAds {
 public:
  // What the ad reports when it ends: true for a reward earned, false for an ad that ended without
  // one.
  bool earn = true;
  std::vector<std::string> origins;
  bool IsRewardedAdsReady() const override { return true; }
  void ShowRewarded(game::RewardedAdCategory category, game::RewardedAdSource source, const std::string& origin,
                    std::function<void(bool)> onComplete) override {
    // An offer asks as the game's other rewarded requests do, not as the finish bonus.
    EXPECT_EQ(category, game::RewardedAdCategory::Other);
    EXPECT_EQ(source, game::RewardedAdSource::Other);
    origins.push_back(origin);
    // Called before ShowRewarded returns, so the outcome of a claim can be checked right after the
    // click, with no frames to wait for.
    onComplete(earn);
  }
  using IRewardedAds::ShowRewarded;
};

// The offers in the main scene as the game builds it, on level 1 of a fresh save.
class OfferCards : public ui_testing::InterfaceFixture {
 protected:
  void SetUp() override {
    Build();
    // Installed before the first frame is stepped, so the scripted ads are in place all the way to
    // the menu. The test keeps its own pointer in order to change earn and read origins later.
    ads = std::make_shared<ScriptedRewardedAds>();
    game::RewardedAds::Install(ads);
    ASSERT_TRUE(StepUntil(GameState::Menu, 120));
    controller = scene.FindFirstOfType<game::PopupOfferController>();
    gameplayController = scene.FindFirstOfType<game::GameplayController>();
    limitPanel = scene.FindFirstOfType<game::MathGateLimitPopupOfferPanel>(true);
    examplePanel = scene.FindFirstOfType<game::ExamplePopupOfferPanel>(true);
    blocker = scene.FindFirstOfType<game::PopupOfferControllerPanel>()->inputBlocker.Get();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use these
    // pointers without checking them.
    ASSERT_TRUE(controller && gameplayController && limitPanel && examplePanel && blocker);
    closed = controller->OnPopupClosed.Subscribe(
        [this](game::PopupOfferBase* offer, bool claimed) { closes.push_back(offer->Key() + (claimed ? " claimed" : " declined")); });
  }
  // Runs even when SetUp failed, so the scripted ads do not stay installed for the next test.
  void TearDown() override { game::RewardedAds::Install(nullptr); }

  // The second level of this run, lifetime level 2: both offers are due.
  void PrepareSecondLevel() {
    // Calls the controller directly instead of playing level 1 through. The offers' own rules
    // still decide what shows, and a session level of 2 gets past the bar on the first one.
    controller->LevelPrepared(2, 2);
    Step(40);  // the cards have popped in
  }
  // Gives -1 when nothing was stored, which no level number can be, as levels count from 1.
  int StoredClaim(const std::string& key) { return prefs().GetInt(key + "_LastClaimedLifetimeReadableLevelIndex", -1); }

  std::shared_ptr<ScriptedRewardedAds> ads;
  game::PopupOfferController* controller = nullptr;
  game::GameplayController* gameplayController = nullptr;
  game::MathGateLimitPopupOfferPanel* limitPanel = nullptr;
  game::ExamplePopupOfferPanel* examplePanel = nullptr;
  engine::ui::UIRect* blocker = nullptr;
  std::vector<std::string> closes;
  // Declared after closes, so it is destroyed before the list that its handler appends to.
  engine::Subscription closed;
};

TEST_F(OfferCards, TheOffersAreMadeByTypeNameInTheirOrderAndNoneShowsOnTheSessionsFirstLevel) {
  std::vector<std::string> keys;
  for (const auto& offer : controller->AllPopupOffers()) keys.push_back(offer->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"ExamplePopupOffer", "MathGateLimitOffer"}));
  EXPECT_FALSE(limitPanel->IsShown());
  EXPECT_FALSE(examplePanel->IsShown());
  EXPECT_FALSE(blocker->sceneObject().ActiveInHierarchy());
  EXPECT_FALSE(controller->IsPopupOfferActive());

  PrepareSecondLevel();
  EXPECT_TRUE(limitPanel->IsShown());
  EXPECT_TRUE(examplePanel->IsShown());
  EXPECT_TRUE(blocker->sceneObject().ActiveInHierarchy());
  EXPECT_TRUE(controller->IsPopupOfferActive());
  EXPECT_EQ(limitPanel->popupInfoText->GetText(), "+30");
  EXPECT_FALSE(controller->HasAnyMissedOffer());
}

TEST_F(OfferCards, ClaimingStoresTheLevelAndGivesTheRewardUntilBothCardsAreClosed) {
  // Read before any claim, because the rewards are checked as one step up from wherever the save
  // starts.
  const int limitIndex = gameplayController->MathGateLimitIndex();
  game::GunDataCollection& sword = gameplayController->gunDataCollectionManager->mainGunDataCollection;
  const int swordLevel = sword.UpgradeLevelIndex();
  PrepareSecondLevel();

  Click(*limitPanel->rewardedClaimButton->Button());  // the gate-limit card lies on top
  EXPECT_EQ(closes, (std::vector<std::string>{"MathGateLimitOffer claimed"}));
  EXPECT_EQ(gameplayController->MathGateLimitIndex(), limitIndex + 1);
  EXPECT_EQ(StoredClaim("MathGateLimitOffer"), 2);
  EXPECT_TRUE(blocker->sceneObject().ActiveInHierarchy());  // the sword card is still open

  Click(*examplePanel->rewardedClaimButton->Button());
  EXPECT_EQ(closes.back(), "ExamplePopupOffer claimed");
  EXPECT_EQ(sword.UpgradeLevelIndex(), swordLevel + 1);
  EXPECT_EQ(StoredClaim("ExamplePopupOffer"), 2);
  // Each claim asks for one ad, in the order of the clicks, under an origin made of a prefix and
  // the offer's key.
  EXPECT_EQ(ads->origins, (std::vector<std::string>{"PopupOffer_MathGateLimitOffer", "PopupOffer_ExamplePopupOffer"}));
  EXPECT_FALSE(blocker->sceneObject().ActiveInHierarchy());
  // The blocker is already gone at the last close, while the controller's own state is read one
  // frame later.
  Step(1);
  EXPECT_FALSE(controller->IsPopupOfferActive());

  // Replaying the claimed level offers nothing again.
  controller->LevelPrepared(2, 2);
  // The level rule would list level 2 again; the claims stored for level 2 are what keep both
  // cards away.
  EXPECT_FALSE(limitPanel->IsShown());
  EXPECT_FALSE(examplePanel->IsShown());
}

TEST_F(OfferCards, AnAdWithoutRewardOrNoThanksClosesTheCardAsDeclinedAndChangesNothing) {
  const int limitIndex = gameplayController->MathGateLimitIndex();
  PrepareSecondLevel();
  // Takes effect at the next request, since the scripted ad reads it when it is shown.
  ads->earn = false;
  Click(*limitPanel->rewardedClaimButton->Button());
  EXPECT_FALSE(limitPanel->IsShown());

  Step(120);  // "No thanks" fades in late
  Click(*examplePanel->noThanksButton->Button());
  EXPECT_EQ(closes, (std::vector<std::string>{"MathGateLimitOffer declined", "ExamplePopupOffer declined"}));
  // Only the gate-limit card asked for an ad; "No thanks" closes its card without one.
  EXPECT_EQ(ads->origins.size(), 1u);
  EXPECT_EQ(gameplayController->MathGateLimitIndex(), limitIndex);
  // A decline stores nothing, so the claim rule does not bar the same level later.
  EXPECT_EQ(StoredClaim("MathGateLimitOffer"), -1);
  EXPECT_EQ(StoredClaim("ExamplePopupOffer"), -1);
  EXPECT_FALSE(blocker->sceneObject().ActiveInHierarchy());
}

TEST_F(OfferCards, TheSwordOfferStaysAwayOnceTheSwordIsAtItsLastLevel) {
  game::GunDataCollection& sword = gameplayController->gunDataCollectionManager->mainGunDataCollection;
  // Set before the level is prepared, because that is when the offers to show are picked.
  sword.ForceSetUpgradeLevelIndex(sword.MaxLevelIndex());
  PrepareSecondLevel();
  EXPECT_FALSE(examplePanel->IsShown());
  // The other card shows on the same level, so it is the sword's last level, and not the level
  // rule, that holds the sword offer back.
  EXPECT_TRUE(limitPanel->IsShown());
}

}  // namespace
