// The marketing layer as the game drives it: its log line, the parameter bag, play time, and the
// routing of level states (analytics, the level-end interstitial, the rating prompt).
#include "game/marketing/MarketingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/marketing/common/MarketingUtilities.h"
#include "game/marketing/common/SDKLog.h"
#include "tests/game/GameFixture.h"

namespace {

namespace M = TarselGames::Marketing;
using M::GameStatus;
using M::Parameters;
using M::SDKLog;

// Every analytics call an adapter receives, as one text.
class JournalPlatform final : public M::Analytics::AnalyticsPlatformBase {
 public:
  // Keeps a reference, not a copy: the vector belongs to the fixture and must outlive the scene
  // objects that own this adapter.
  explicit JournalPlatform(std::vector<std::string>& journal) : _journal(journal) {}
  void SendEvent(const std::string& name, int level, const M::ParametersPtr& p) override {
    Add("event", name, level, p);
  }
  void SendMarketingEvent(const std::string& name, int level, const M::ParametersPtr& p) override {
    Add("marketing", name, level, p);
  }
  void LevelStarted(int level, const std::string& id, const M::ParametersPtr& p) override { Add("started", id, level, p); }
  void LevelCompleted(int level, const std::string& id, const M::ParametersPtr& p) override {
    Add("completed", id, level, p);
  }
  void LevelFailed(int level, const std::string& id, const M::ParametersPtr& p) override { Add("failed", id, level, p); }
  void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                   const std::string& source) override {
    _journal.push_back(engine::Str("transaction ", type, " ", level, " ", amount, " ", finalAmount, " ", source));
  }

 protected:
  // Reports success at once, so a test can check the managers right after start-up without
  // stepping any frames.
  void OnInitialize() override { InitializeCompleted(true); }

 private:
  // The text is kind, id, level and bag: a win on level 1 reads "completed 1 L1
  // {PreEndingBlockReadableIndex:3}", where the first 1 is the id and L1 the number. A call
  // without a bag ends in "{}".
  void Add(const char* what, const std::string& name, int level, const M::ParametersPtr& p) {
    _journal.push_back(engine::Str(what, " ", name, " L", level, " {",
                                   M::Utilities::MarketingUtilities::ParamsToString(p), "}"));
  }
  std::vector<std::string>& _journal;
};

// Takes the ads manager's place and shows nothing. Tests set autoHandled to choose the routing,
// then read back what the marketing layer asked for.
class FakeAds final : public M::Ads::AdsManagerSeam {
 public:
  bool autoHandled = false;
  bool blocked = false;
  std::vector<int> interstitialLevels;  // the level number at each request
  void SetForcedAdsBlocked() override { blocked = true; }
  // The level is read from the live game status, so the recorded number also shows when the
  // request came: one made after the next level was prepared would carry that level's number. The
  // callback is dropped, so nothing may wait for the ad to close.
  void ShowInterstitial(M::Ads::InterstitialAdSource, std::function<void()>) override {
    interstitialLevels.push_back(M::MarketingManager::GetGameStatus()->CurrentReadableLevelIndex());
  }
  bool IsInterstitialAutoHandled() const override { return autoHandled; }
  int TotalWatchedInterstitialCount() const override { return 0; }
  int TotalWatchedRewardedCount() const override { return 0; }

 protected:
  void OnInitialize() override { InitializeCompleted(true); }
};

class Marketing : public game_testing::GameFixture {
 protected:
  // The configs instance is shared by the process, so it is cleared on both sides of a test to
  // keep one test's settings out of the next.
  Marketing() { M::MarketingConfigs::ClearInstance(); }
  ~Marketing() override {
    // Runs while the journal and the other members still exist; the adapter holds a reference to
    // the journal, and members are destroyed only after this body.
    scene.DestroyAll();
    M::MarketingConfigs::ClearInstance();
    SDKLog::SetLogLevel(M::LogLevel::Error);
  }

  // Takes the configs by value, so raising the log level leaves the caller's copy alone. Info is
  // needed because the start-up test looks for Info lines.
  void Build(M::MarketingConfigs configs = {}) {
    configs.MarketingManagerLogLevel = static_cast<int>(M::LogLevel::Info);
    {
      engine::Scene::BuildScope scope(scene);
      Create(configs);
    }
    // Called once the scope has closed, when every manager, the configs and the platform factory
    // are already wired by Create.
    M::MarketingManager::Initialize();
  }

  void Create(const M::MarketingConfigs& configs) {
    auto* object = scene.CreateObject("Marketing");
    manager = object->AddComponent<M::MarketingManager>();
    // The manager gets its own copy; changing the test's configs after Build has no effect on it.
    manager->marketingConfigs = std::make_shared<M::MarketingConfigs>(configs);
    auto* analytics = object->AddComponent<M::Analytics::AnalyticsManager>();
    analytics->createPlatforms = [this] {
      M::Analytics::AnalyticsPlatformList list;
      list.push_back(std::make_unique<JournalPlatform>(journal));
      return list;
    };
    manager->analyticsManager = analytics;
    manager->appTrackingManager = object->AddComponent<M::AppTracking::AppTrackingManager>();
    ads = object->AddComponent<FakeAds>();
    manager->adsManager = ads;
    native = object->AddComponent<M::Native::NativeManager>();
    manager->nativeManager = native;
  }

  // One level from prepare to unload, won or lost.
  void PlayLevel(int level, bool success) {
    // Build must have run first, since the status pointer is dereferenced unchecked.
    GameStatus& status = *M::MarketingManager::GetGameStatus();
    const std::string id = std::to_string(level);
    status.LevelPrepared(level, id);
    status.LevelStarted(level, id);
    // Only the finish carries a bag, so in the journal only completed and failed lines can show
    // the entry.
    auto bag = Parameters::New();
    bag->Set("PreEndingBlockReadableIndex", 3);
    status.LevelFinished(level, id, success, bag);
    status.LevelUnloaded(level, id);
  }

  M::MarketingManager* manager = nullptr;
  FakeAds* ads = nullptr;
  M::Native::NativeManager* native = nullptr;
  std::vector<std::string> journal;
};

TEST(SDKLogLine, ReadsStudioLevelFrameAndMessageWithATrailingBlank) {
  testing_support::LogCapture log;
  SDKLog::SetLogLevel(M::LogLevel::Info);
  SDKLog::Info("hello");
  // Below the Info threshold, so it adds no line and "hello" stays the last one captured.
  SDKLog::Debug("hidden below Debug");
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, engine::Str("[Tarsel-INFO][", engine::Time::FrameCount(), "] | hello "));
  // Levels: Warning lets warnings and errors through, not info.
  SDKLog::SetLogLevel(M::LogLevel::Warning);
  log.Clear();
  SDKLog::Info("no");
  SDKLog::Warning("w");
  SDKLog::Error("e");
  SDKLog::Editor("always");
  // Info is filtered out; the warning, the error and the editor line remain, in call order. Editor
  // passes although the level is Warning.
  ASSERT_EQ(log.Lines().size(), 3u);
  // A result of 0 from rfind at position 0 means "starts with"; the rest of the line holds a frame
  // number that is not compared here.
  EXPECT_EQ(log.Lines()[0].text.rfind("[Tarsel-WARNING][", 0), 0u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[2].text.rfind("[Tarsel-EDITOR][", 0), 0u);
  // The level is static, so it is put back for the tests that follow.
  SDKLog::SetLogLevel(M::LogLevel::Error);
}

TEST(ParametersBag, HoldsFourPerMapAndPrintsTheGroupsWithoutASeparator) {
  testing_support::LogCapture log;
  Parameters p;
  p.Set("a", "x").Set("b", 1);
  EXPECT_EQ(M::Utilities::MarketingUtilities::ParamsToString(&p), "a:xb:1");
  p.Set("c", "y");
  // Strings are printed before ints whatever the order of the calls: c was set after b, yet comes
  // first. Entries of one kind are joined by ", ", but b:1 follows c:y directly.
  EXPECT_EQ(M::Utilities::MarketingUtilities::ParamsToString(&p), "a:x, c:yb:1");
  EXPECT_EQ(M::Utilities::MarketingUtilities::ParamsToString(nullptr), "");
  // The keys a and c already take two of the four string places, so d and e fill the map and f is
  // refused with the error. The int b does not count towards the four.
  for (const char* key : {"d", "e", "f"}) p.Set(key, "v");
  EXPECT_EQ(p.stringVals.size(), 4u);
  EXPECT_FALSE(p.stringVals.count("f"));
  EXPECT_TRUE(log.Contains("You cannot set more than 4 string values for event parameters.", engine::LogLevel::Error));
}

TEST_F(Marketing, StartUpBlocksForcedAdsAndEveryManagerIsReady) {
  Build();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_TRUE(ads->blocked);
  EXPECT_TRUE(M::MarketingManager::Analytics()->IsInitialized());
  EXPECT_TRUE(native->IsInitialized());
  // App tracking has no platform and stays Working.
  EXPECT_EQ(M::MarketingManager::AppTracking()->InitializeStatus(), M::ProcessStatus::Working);
  EXPECT_TRUE(log.Contains("[Tarsel-INFO][", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("MarketingManager initialized. "));
}

TEST_F(Marketing, LevelStatesReachAnalyticsWithTheFinishBagAndNoInterstitialByDefault) {
  Build();
  PlayLevel(1, true);
  PlayLevel(2, false);
  // Each level leaves two lines: preparing and unloading add none on this route.
  const std::vector<std::string> expected = {
      "started 1 L1 {}", "completed 1 L1 {PreEndingBlockReadableIndex:3}",
      "started 2 L2 {}", "failed 2 L2 {PreEndingBlockReadableIndex:3}"};
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(ads->interstitialLevels.empty());
}

TEST_F(Marketing, AnAutoHandledAdPlatformReportsEveryUnloadAsACompletionAndNoFailure) {
  Build();
  // Set after start-up and still effective, because the routing depends on the flag as levels are
  // played.
  ads->autoHandled = true;
  PlayLevel(1, false);
  // The level was lost, yet it is journalled as completed. The bag is empty because the report
  // comes from the unload, which has none, and not from the finish.
  const std::vector<std::string> expected = {"started 1 L1 {}", "completed 1 L1 {}"};
  EXPECT_EQ(journal, expected);
}

TEST_F(Marketing, InterstitialsFollowTheFirstLevelAndTheSessionFrequency) {
  M::MarketingConfigs configs;
  configs.InterstitialAutoShowAtLevelFinish = true;
  configs.InterstitialFirstLevelToDisplay = 2;
  configs.InterstitialLevelFrequency = 2;
  Build(configs);
  for (int level = 1; level <= 7; ++level) PlayLevel(level, true);
  // Level 1 lies before the first allowed level, 2 shows, and then every second level does: 4 and
  // 6, with 3, 5 and 7 skipped. The numbers are those of the levels just finished, so the request
  // comes before the next prepare.
  EXPECT_EQ(ads->interstitialLevels, (std::vector<int>{2, 4, 6}));
}

TEST_F(Marketing, AZeroFrequencyNeverShowsAnInterstitial) {
  M::MarketingConfigs configs;
  configs.InterstitialAutoShowAtLevelFinish = true;
  // Zero switches the interstitials off even with auto show on; it does not mean every level.
  configs.InterstitialLevelFrequency = 0;
  Build(configs);
  for (int level = 1; level <= 4; ++level) PlayLevel(level, true);
  EXPECT_TRUE(ads->interstitialLevels.empty());
}

TEST_F(Marketing, TheRatingIsAskedOnTheSessionsSecondLevelPastTheLifetimeLevelOnlyOnce) {
  Build();  // lifetime level 5, session level 2
  GameStatus& status = *M::MarketingManager::GetGameStatus();
  status.LevelPrepared(9, "9");
  // Level 9 is past lifetime level 5, but it is only the first level of the session. Level 10 is
  // the second, so both conditions hold there.
  EXPECT_FALSE(native->IsRateUsPopupTriedToBeShownInSession());
  status.LevelPrepared(10, "10");
  EXPECT_TRUE(native->IsRateUsPopupTriedToBeShownInSession());
  EXPECT_EQ(prefs().GetInt(M::Native::NativeManager::IsRateUsPopupShownKey, 0), 1);
  // Drops the request logged for level 10, so the last check can only find a new one.
  log.Clear();
  status.LevelPrepared(11, "11");
  EXPECT_FALSE(log.Contains("Store Review Popup requested."));
}

TEST_F(Marketing, AFailedReviewIsLoggedAndLeavesTheFlagUnset) {
  struct Failing final : M::Native::StoreReviewClient {
    // The error text ends the flow at its first stage; the launch below would have succeeded.
    void RequestReviewFlow(Done done) override { done("no service"); }
    void LaunchReviewFlow(Done done) override { done({}); }
  };
  {
    engine::Scene::BuildScope scope(scene);
    // The native manager builds its client when initialised: hand the failing one in first.
    auto* object = scene.CreateObject("Native");
    native = object->AddComponent<M::Native::NativeManager>();
    native->createReviewClient = [] { return std::make_unique<Failing>(); };
  }
  M::MarketingConfigs configs;
  // No game status is passed: the prompt is requested directly, not through level states.
  native->Initialize(nullptr, &configs);
  native->TryShowRateUsPopup();
  EXPECT_TRUE(log.Contains("Android show rate us failed : no service!", engine::LogLevel::Error));
  EXPECT_EQ(prefs().GetInt(M::Native::NativeManager::IsRateUsPopupShownKey, 0), 0);
}

TEST_F(Marketing, PlayTimeIsSavedOncePerSecondAndTheFirstMinuteEventCarriesZero) {
  // Stored before Build so that start-up finds it as the earlier total.
  prefs().SetFloat(GameStatus::TotalPlayTimeSaveKey, 50.f);
  Build();
  std::vector<int> minutes;
  auto sub = M::MarketingManager::GetGameStatus()->OnTotalPlayTimeInMinutesChanged.Subscribe(
      [&](int m) { minutes.push_back(m); });
  std::vector<float> saves;
  auto saved = M::MarketingManager::GetGameStatus()->OnTotalPlayTimeChanged.Subscribe([&](float t) { saves.push_back(t); });
  // 720 steps at 60 per second. With one save per second, the bounds of 11 to 13 leave room for
  // rounding at either end.
  Step(60 * 12);  // 12 s of real time
  EXPECT_GE(saves.size(), 11u);
  EXPECT_LE(saves.size(), 13u);
  ASSERT_EQ(minutes.size(), 2u);
  // The stored 50 s are less than a whole minute, so the first event carries 0; the second comes
  // when the total reaches 60 s.
  EXPECT_EQ(minutes[0], 0);
  EXPECT_EQ(minutes[1], 1);  // 50 s stored + 10 s played
  EXPECT_GT(prefs().GetFloat(GameStatus::TotalPlayTimeSaveKey, 0.f), 60.f);
}

}  // namespace
