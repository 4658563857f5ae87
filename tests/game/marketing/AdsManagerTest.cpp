// The ads manager's rules over an adapter the test drives (refused until ready, the cooldown, the
// forced-ad block, the bypass, the time scale and the counters at every completion), the test
// platform with its two panels, and the publisher's adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/marketing/ads/AdsManager.h"
#include "game/marketing/ads/QuombaAdPlatform.h"
#include "game/marketing/common/MarketingConfigs.h"
#include "game/marketing/common/SDKLog.h"
#include "tests/game/GameFixture.h"

namespace {

namespace M = TarselGames::Marketing;
using M::Ads::AdsManager;
using M::Ads::InterstitialAdSource;
using M::Ads::RewardedAdCategory;
using M::Ads::RewardedAdSource;

// Passed in with the show requests and expected back unchanged in the start and completion events.
constexpr const char* kOrigin = "LevelCompleteBonusMoneyOffer";

// An SDK the test speaks for: readiness is set by hand and the show reports are raised by hand.
class FakePlatform final : public M::Ads::AdPlatformBase {
 public:
  // Read once in OnInitialize, so it has to be set before the manager initialises the adapter. The
  // factory in Start copies it from the fixture's completes.
  bool completesInitialization = true;
  // The two readiness flags can be changed at any time, but the manager notices a change only when
  // it next polls, so a test steps a frame after setting one.
  bool interstitialReady = true;
  bool rewardedReady = true;
  // Requests in the order they arrive. Loads of interstitial and rewarded ads are left out, so the
  // list holds banner calls and shows, and a test can expect it to be exactly one LoadBanner after
  // start.
  std::vector<std::string> calls;

  // Answering false leaves the strip behind the banner to the manager, which is why the tests can
  // watch bannerBackground switch on and off.
  bool IsBannerBackgroundAutoHandled() const override { return false; }
  bool IsInterstitialAutoHandled() const override { return false; }
  void LoadBanner() override { calls.push_back("LoadBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  float GetBannerHeight() const override { return 50.f; }
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return interstitialReady; }
  // Records the request and reports nothing. The ad stays pending until the test raises the
  // started and finished reports itself, which lets it check the state in between.
  void ShowInterstitial(InterstitialAdSource) override { calls.push_back("ShowInterstitial"); }
  void LoadRewarded() override {}
  bool IsRewardedReady() const override { return rewardedReady; }
  void ShowRewarded(RewardedAdCategory, RewardedAdSource, const std::string& origin) override {
    calls.push_back("ShowRewarded " + origin);
  }

  using AdPlatformBase::BannerLoadFinished;
  using AdPlatformBase::InterstitialShowFinished;
  using AdPlatformBase::InterstitialShowStarted;
  using AdPlatformBase::RewardedShowFinished;
  using AdPlatformBase::RewardedShowStarted;

 protected:
  // Completes inside the call, so the manager can be done by the time Initialize returns. With the
  // flag off no completion is ever reported and the manager stays at Working.
  void OnInitialize() override {
    if (completesInitialization) InitializeCompleted(true);
  }
};

class Ads : public game_testing::GameFixture {
 protected:
  // The refusal messages are logged at Info, so the level is lowered for these tests. It is a
  // static setting, hence the destructor puts it at Error again.
  Ads() { M::SDKLog::SetLogLevel(M::LogLevel::Info); }
  ~Ads() override { M::SDKLog::SetLogLevel(M::LogLevel::Error); }

  // The manager over the fake adapter (or, with `kind`, over the adapter the game makes), initialised.
  void Start(bool fake = true, M::Ads::AdPlatformKind kind = M::Ads::AdPlatformKind::Publisher) {
    {
      // The components are created and wired inside this scope, which closes before Initialize
      // runs.
      engine::Scene::BuildScope scope(scene);
      engine::SceneObject* object = scene.CreateObject("Ads");
      ads = object->AddComponent<AdsManager>();
      ads->adPlatformKind = kind;
      if (fake)
        ads->createPlatform = [this] {
          // Ownership goes to the caller through the returned pointer. The fixture keeps a raw
          // pointer to drive the adapter, and it stays null when a test starts the manager over a
          // real adapter.
          auto made = std::make_unique<FakePlatform>();
          made->completesInitialization = completes;
          platform = made.get();
          return made;
        };
      auto* strip = scene.CreateObject("BannerBackground", object)->AddComponent<engine::ui::Image>();
      ads->bannerBackground = strip;
      if (kind == M::Ads::AdPlatformKind::Dummy) AddDummyPanels(*object);
    }
    // The manager gets the address of the fixture's configs, so the tests fill them in before
    // calling Start.
    ads->Initialize(nullptr, &configs);
    Step(1);  // readiness is learned by polling
  }

  // Builds the two panels by hand and hands them to the manager before it is initialised. The
  // rewarded panel has two ways out: getRewardButton earns the reward, closeButton ends the show
  // without one.
  void AddDummyPanels(engine::SceneObject& parent) {
    auto* interstitialObject = scene.CreateObject("Interstitial", &parent);
    interstitial = interstitialObject->AddComponent<M::Ads::InterstitialDummyPanel>();
    interstitial->canvasGroup = interstitialObject->AddComponent<engine::ui::UIGroup>();
    interstitial->closeButton = scene.CreateObject("Close", interstitialObject)->AddComponent<engine::ui::Button>();
    auto* rewardedObject = scene.CreateObject("Rewarded", &parent);
    rewarded = rewardedObject->AddComponent<M::Ads::RewardedDummyPanel>();
    rewarded->canvasGroup = rewardedObject->AddComponent<engine::ui::UIGroup>();
    rewarded->closeButton = scene.CreateObject("Close", rewardedObject)->AddComponent<engine::ui::Button>();
    rewarded->getRewardButton = scene.CreateObject("GetReward", rewardedObject)->AddComponent<engine::ui::Button>();
    ads->interstitialDummyPanel = interstitial;
    ads->rewardedDummyPanel = rewarded;
  }

  // Counts 60 frames to a second and adds one, so a wait ends just past the duration and not on
  // its edge: 3 s becomes 181 frames.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f) + 1); }
  // The separator in front and the space behind anchor the text, so the message has to begin
  // exactly where the log entry's message field does.
  bool Logged(const std::string& message) { return log.Contains("| " + message + " ", engine::LogLevel::Info); }
  // A counter that has not been written yet reads as 0.
  int Stored(const char* key) { return prefs().GetInt(key, 0); }

  M::MarketingConfigs configs;
  // Copied into the fake when Start makes it, so changing it afterwards has no effect on that
  // adapter.
  bool completes = true;
  AdsManager* ads = nullptr;
  FakePlatform* platform = nullptr;
  M::Ads::InterstitialDummyPanel* interstitial = nullptr;
  M::Ads::RewardedDummyPanel* rewarded = nullptr;
};

// Refusal must still call back, since a caller waiting for its callback would otherwise hang. The
// rewarded callback gets false, and collecting the results in a vector also proves that it ran
// exactly once.
TEST_F(Ads, UntilTheAdapterIsDoneEveryRequestIsRefusedAndCompletesAtOnce) {
  completes = false;
  Start();
  EXPECT_EQ(ads->InitializeStatus(), M::ProcessStatus::Working);
  EXPECT_FALSE(ads->IsRewardedAdsReady()) << "no polling before Done";
  std::vector<bool> rewardedResults;
  int interstitialCalls = 0;
  ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin,
                    [&](bool earned) { rewardedResults.push_back(earned); });
  ads->ShowInterstitial(InterstitialAdSource::LevelComplete, [&] { ++interstitialCalls; });
  EXPECT_EQ(rewardedResults, std::vector<bool>{false});
  EXPECT_EQ(interstitialCalls, 1);
  // Nothing reached the adapter, not even a banner load, which waits for initialisation to finish.
  EXPECT_TRUE(platform->calls.empty());
  EXPECT_TRUE(
      Logged("Rewarded show request rejected. (IsInitialized:False, IsAllAdsBlocked:False, "
             "IsRewardedAdsEnabled:True, IsRewardedAdsReady:False)"));
  EXPECT_TRUE(
      Logged("Interstitial show request rejected. (IsInitialized:False, IsAllAdsBlocked:False, "
             "IsForcedAdsBlocked:False, IsInterstitialAdsEnabled:True, IsInterstitialAdsReady:False, "
             "IsInterstitialCooldownSafe:False)"));
  // Hiding the banner before the manager is ready is refused, and the strip is hidden all the same.
  ads->bannerBackground->sceneObject().SetActive(true);
  // The manager refuses the request but still switches the strip off, which was turned on by hand
  // just above to make the change visible.
  ads->SetBannerVisibility(false);
  EXPECT_TRUE(Logged("Banner hide request rejected. AdsManager not initialized yet."));
  EXPECT_FALSE(ads->bannerBackground->sceneObject().ActiveSelf());
}

// Each row breaks a single condition and leaves the others in order, so the refusal can be put
// down to that one.
TEST_F(Ads, RewardedIsRefusedWhenBlockedDisabledOrNotReady) {
  struct Case {
    const char* name;
    bool allBlocked, enabled, ready;
  };
  for (const Case& c : {Case{"all blocked", true, true, true}, Case{"disabled", false, false, true},
                        Case{"not ready", false, true, false}}) {
    SCOPED_TRACE(c.name);
    // Clears out the previous round's manager so that Start builds a fresh one under the new
    // configs.
    scene.DestroyAll();
    configs.IsAllAdsBlocked = c.allBlocked;
    configs.IsRewardedAdsEnabled = c.enabled;
    configs.IsRewardedAdsBypassed = true;  // the bypass is reached only through a ready advertisement
    Start();
    // Start has already polled once with the fake reporting ready, so the new value needs one more
    // frame to be picked up.
    platform->rewardedReady = c.ready;
    Step(1);
    std::vector<bool> results;
    ads->ShowRewarded(RewardedAdCategory::Other, RewardedAdSource::Other, "PopupOffer_x",
                      [&](bool e) { results.push_back(e); });
    EXPECT_EQ(results, std::vector<bool>{false});
    // Looks for this one call because the adapter may already have recorded a banner load.
    EXPECT_EQ(std::count(platform->calls.begin(), platform->calls.end(), "ShowRewarded PopupOffer_x"), 0);
    EXPECT_EQ(Stored(AdsManager::TotalWatchedRewardedCountKey), 0);
  }
}

TEST_F(Ads, InterstitialsWaitTheSafeDurationFromStartAndAfterEitherKindOfAdvertisement) {
  Start();
  int done = 0;
  // The cooldown runs from the start, so this first request is refused. Its callback still runs at
  // once, taking done to 1.
  ads->ShowInterstitial(InterstitialAdSource::LevelComplete, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(log.Contains("IsInterstitialCooldownSafe:False)", engine::LogLevel::Info));
  // The empty check comes first because back() on an empty vector is undefined.
  EXPECT_TRUE(platform->calls.empty() || platform->calls.back() != "ShowInterstitial");

  StepSeconds(configs.InterstitialSafeDuration);
  ads->ShowInterstitial(InterstitialAdSource::LevelComplete, [&] { ++done; });
  ASSERT_EQ(platform->calls.back(), "ShowInterstitial");
  EXPECT_EQ(done, 1) << "the callback waits for the advertisement";
  // The fake raises the reports a real show would, in order. Done moves from 1 to 2 on the finish,
  // not on the request.
  platform->InterstitialShowStarted();
  platform->InterstitialShowFinished(true);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(ads->IsInterstitialCooldownSafe()) << "an interstitial restarts the cooldown";

  // A rewarded advertisement restarts it too.
  StepSeconds(configs.InterstitialSafeDuration);
  // Shows that the cooldown had run out again, so the refusal after the rewarded ad is caused by
  // that ad.
  EXPECT_TRUE(ads->CanShowInterstitialAd());
  ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin, {});
  platform->RewardedShowStarted();
  platform->RewardedShowFinished(true, true);
  EXPECT_FALSE(ads->IsInterstitialCooldownSafe());
  EXPECT_FALSE(ads->CanShowInterstitialAd());
}

TEST_F(Ads, EveryCompletionResumesTheGameAndOnlySuccessesAreCounted) {
  Start();
  StepSeconds(configs.InterstitialSafeDuration);
  std::vector<std::string> events;
  // Declared after events, so it is destroyed first and the handlers are gone before the vector
  // they capture by reference.
  engine::SubscriptionBag heard;
  heard += ads->OnRewardedShowStarted.Subscribe([&](std::string origin) { events.push_back("started " + origin); });
  heard += ads->OnRewardedShowCompleted.Subscribe([&](bool success, bool earned, std::string origin) {
    events.push_back(engine::Str("completed ", success, " ", earned, " ", origin));
  });
  struct Case {
    bool success, earned;
    int counted;
  };
  int interstitials = 0;
  int rewardedCount = 0;
  // Success and earned are separate: the middle row is an ad that played but paid nothing, and it
  // still counts as watched. The rewarded total therefore goes 1, 2, 2 over the three rounds, and
  // so does the interstitial total.
  for (const Case& c : {Case{true, true, 1}, Case{true, false, 1}, Case{false, false, 0}}) {
    SCOPED_TRACE(engine::Str("success ", c.success, ", earned ", c.earned));
    // Each round is compared with exactly one started and one completed event, so the earlier ones
    // are dropped.
    events.clear();
    std::vector<bool> results;
    ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin,
                      [&](bool e) { results.push_back(e); });
    platform->RewardedShowStarted();
    // The clock stops on the started report and has to run again after the finish, whether or not
    // the show succeeded; otherwise a failed ad would leave the game frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the game stands still while the ad plays";
    platform->RewardedShowFinished(c.success, c.earned);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(results, std::vector<bool>{c.earned});
    rewardedCount += c.counted;
    EXPECT_EQ(ads->TotalWatchedRewardedCount(), rewardedCount);
    EXPECT_EQ(Stored(AdsManager::TotalWatchedRewardedCountKey), rewardedCount);
    EXPECT_EQ(events, (std::vector<std::string>{engine::Str("started ", kOrigin),
                                                engine::Str("completed ", c.success, " ", c.earned, " ", kOrigin)}));

    // The rewarded ad has just restarted the cooldown, so without this wait the interstitial below
    // would be refused.
    StepSeconds(configs.InterstitialSafeDuration);
    // An empty callback is accepted here, as the completion goes through without one.
    ads->ShowInterstitial(InterstitialAdSource::LevelComplete, {});
    platform->InterstitialShowStarted();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    platform->InterstitialShowFinished(c.success);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    interstitials += c.success ? 1 : 0;
    EXPECT_EQ(Stored(AdsManager::TotalWatchedInterstitialCountKey), interstitials);
    StepSeconds(configs.InterstitialSafeDuration);
  }
}

TEST_F(Ads, TheForcedBlockRefusesBannersAndInterstitialsAndLeavesRewarded) {
  Start();
  ASSERT_EQ(platform->calls, std::vector<std::string>{"LoadBanner"}) << "nothing blocked at Done: the banner loads";
  // The finished load makes the manager show the banner by itself, with no visibility request from
  // the test.
  platform->BannerLoadFinished(true);
  EXPECT_TRUE(ads->IsBannerAdsReady());
  EXPECT_EQ(platform->calls.back(), "ShowBanner");
  EXPECT_TRUE(ads->bannerBackground->sceneObject().ActiveSelf()) << "this adapter draws no strip of its own";

  // Blocking takes down a banner that is already on screen, along with its strip, and does not
  // just refuse later ones.
  ads->SetForcedAdsBlocked();
  EXPECT_TRUE(Logged("Forced ads are blocked."));
  EXPECT_EQ(platform->calls.back(), "DestroyBanner");
  EXPECT_FALSE(ads->bannerBackground->sceneObject().ActiveSelf());
  // In the refusal logged next the banner still counts as ready and enabled, so the forced block
  // is the one condition that fails.
  ads->SetBannerVisibility(true);
  EXPECT_TRUE(
      Logged("Banner show request rejected. (IsInitialized:True, IsAllAdsBlocked:False, IsForcedAdsBlocked:True, "
             "IsBannerAdsEnabled:True, IsBannerAdsReady:True)"));
  // Lets the cooldown pass, so that it cannot be the reason the interstitial is refused.
  StepSeconds(configs.InterstitialSafeDuration);
  EXPECT_FALSE(ads->CanShowInterstitialAd());
  ads->ShowInterstitial(InterstitialAdSource::LevelComplete, {});
  EXPECT_NE(platform->calls.back(), "ShowInterstitial");
  EXPECT_TRUE(ads->CanShowRewardedAd());
  ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin, {});
  EXPECT_EQ(platform->calls.back(), engine::Str("ShowRewarded ", kOrigin));
}

// The bypass skips the adapter and the started event, yet the completion event, the callback with
// true and the stored count all happen as for a watched ad. Code that pairs started with completed
// must allow for a completion on its own.
TEST_F(Ads, ABypassedRewardedIsGrantedAtOnceWithoutAShow) {
  configs.IsRewardedAdsBypassed = true;
  Start();
  int started = 0;
  std::vector<bool> completed;
  engine::SubscriptionBag heard;
  heard += ads->OnRewardedShowStarted.Subscribe([&](std::string) { ++started; });
  heard +=
      ads->OnRewardedShowCompleted.Subscribe([&](bool success, bool, std::string) { completed.push_back(success); });
  std::vector<bool> results;
  ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin,
                    [&](bool e) { results.push_back(e); });
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(started, 0);
  EXPECT_EQ(completed, std::vector<bool>{true});
  EXPECT_EQ(Stored(AdsManager::TotalWatchedRewardedCountKey), 1);
  EXPECT_TRUE(Logged("Rewarded show request will be bypassed."));
  EXPECT_EQ(std::count(platform->calls.begin(), platform->calls.end(), engine::Str("ShowRewarded ", kOrigin)), 0);
}

TEST_F(Ads, TheTestPlatformLoadsShowsItsPanelAfterADelayAndPaysOnlyAClaim) {
  // Uses the game's own factory, so the fixture's platform pointer stays null and the test acts
  // through the panels' buttons.
  Start(false, M::Ads::AdPlatformKind::Dummy);
  ASSERT_TRUE(ads->IsInitialized());
  EXPECT_FALSE(ads->IsInterstitialAutoHandled());
  EXPECT_FALSE(ads->IsRewardedAdsReady()) << "the fake load time counts from initialisation";
  StepSeconds(configs.RewardedDummyFakeLoadDuration);
  ASSERT_TRUE(ads->IsRewardedAdsReady());
  EXPECT_TRUE(Logged("Banner load finished.")) << "3 s after the load the strip's banner is ready";

  struct Case {
    bool claim;
    std::vector<bool> results;
    int counted;
  };
  // The count is cumulative: the claimed ad takes it to 1 and the closed one to 2, though the
  // closed one pays false.
  for (const Case& c : {Case{true, {true}, 1}, Case{false, {false}, 2}}) {
    SCOPED_TRACE(c.claim ? "claimed" : "closed");
    std::vector<bool> results;
    ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin,
                      [&](bool e) { results.push_back(e); });
    EXPECT_TRUE(rewarded->IsDelayingShowPanel());
    rewarded->ShowPanel();  // a second request while it waits is ignored
    // The two waits straddle the delay. The first stops about 0.08 s short of it, being 0.1 s less
    // plus the extra frame StepSeconds adds, and the second carries on past it.
    StepSeconds(M::Ads::RewardedDummyPanel::ShowDelay - 0.1f);
    EXPECT_FALSE(rewarded->IsShown());
    StepSeconds(0.2f);
    ASSERT_TRUE(rewarded->IsShown());
    EXPECT_EQ(rewarded->canvasGroup->Alpha(), 1.f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // Half a second with the panel open brings no result: the show ends on a button press, not on
    // a timer.
    Step(30);
    EXPECT_TRUE(results.empty());
    (c.claim ? rewarded->getRewardButton : rewarded->closeButton)->onClick.Invoke();
    EXPECT_FALSE(rewarded->IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(Stored(AdsManager::TotalWatchedRewardedCountKey), c.counted) << "a closed ad was still watched";
    // Readiness is polled, so the manager needs a frame to see that the shown ad is used up.
    Step(1);
    EXPECT_FALSE(ads->IsRewardedAdsReady()) << "the next one loads from the show's start";
    StepSeconds(configs.RewardedDummyFakeLoadDuration);
    EXPECT_TRUE(ads->IsRewardedAdsReady());
  }

  // The rewarded shows above restarted the cooldown, so it has to run out before an interstitial
  // is allowed.
  StepSeconds(configs.InterstitialSafeDuration);
  int done = 0;
  ads->ShowInterstitial(InterstitialAdSource::LevelComplete, [&] { ++done; });
  // Unlike the rewarded panel, this one is up as soon as the request returns, with no delay to
  // step through.
  ASSERT_TRUE(interstitial->IsShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  interstitial->closeButton->onClick.Invoke();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(Stored(AdsManager::TotalWatchedInterstitialCountKey), 1);
}

// The adapter initialises successfully but reports neither kind of ad as ready, even after the
// safe duration, so the manager turns the game's rewarded request down with false.
TEST_F(Ads, ThePublishersAdapterServesNoneOfTheGamesOwnRequests) {
  Start(false, M::Ads::AdPlatformKind::Publisher);
  ASSERT_TRUE(ads->IsInitialized());
  EXPECT_TRUE(ads->IsInterstitialAutoHandled());
  StepSeconds(configs.InterstitialSafeDuration);
  EXPECT_FALSE(ads->IsRewardedAdsReady());
  EXPECT_FALSE(ads->IsInterstitialAdsReady());
  std::vector<bool> results;
  ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin,
                    [&](bool e) { results.push_back(e); });
  EXPECT_EQ(results, std::vector<bool>{false});
  // A show that reaches the adapter anyway completes at once as failed.
  M::Ads::QuombaAdPlatform direct;
  // Listens to the adapter itself, with no manager in between. Flags are printed as digits, so
  // "rewarded 00" means neither successful nor earned. Both reports arrive during the calls, as no
  // frame is stepped before the check.
  std::vector<std::string> reports;
  engine::SubscriptionBag heard;
  heard += direct.OnRewardedShowCompleted.Subscribe(
      [&](bool s, bool e) { reports.push_back(engine::Str("rewarded ", s, e)); });
  heard +=
      direct.OnInterstitialShowCompleted.Subscribe([&](bool s) { reports.push_back(engine::Str("interstitial ", s)); });
  direct.ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, kOrigin);
  direct.ShowInterstitial(InterstitialAdSource::LevelComplete);
  EXPECT_EQ(reports, (std::vector<std::string>{"rewarded 00", "interstitial 0"}));
}

}  // namespace
