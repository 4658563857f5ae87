// What a phone would have sent, as the desktop writes it to analytics.jsonl: the lines of a level won
// and of a level lost through the main scene's loop (each level call reaching both adapters), the
// summary read back from them, a bonus claimed through the test advertisement, the publisher's
// adapter that reports level ends itself, the marketing rows that reach no SDK, a broken or missing
// marketing configuration, and a data folder the sink may not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/load/ContentPaths.h"
#include "content/scene/MainScene.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/Options.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/marketing/MarketingManager.h"
#include "game/marketing/ads/AdsManager.h"
#include "game/ui/BonusMoneyFinishPanelStage.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UpgradeFinishPanelStage.h"
#include "tests/e2e/MainSceneLoop.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using game::GameState;
using nlohmann::json;

std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// One line as a short text: adapter, call and what tells the calls of one kind apart.
std::string Describe(const json& line) {
  const json& p = line["parameters"];
  std::string text = line["adapter"].get<std::string>() + " " + line["call"].get<std::string>();
  if (p.contains("status")) text += " " + p["status"].get<std::string>() + " " + p["progression01"].get<std::string>() + " " +
                                    p["progression02"].get<std::string>();
  if (p.contains("name")) text += " " + p["name"].get<std::string>();
  if (p.contains("fields")) text += " " + p["fields"].dump();
  if (p.contains("level")) text += " L" + std::to_string(p["level"].get<int>());
  if (p.contains("parameters")) text += " " + p["parameters"].dump();
  return text;
}

class AnalyticsLines : public e2e_testing::MainSceneLoop {
 protected:
  AnalyticsLines() : file(temp.path() / "data" / "analytics.jsonl") {}
  ~AnalyticsLines() override {
    scene.DestroyAll();
    engine::AnalyticsSink::Install(nullptr);
  }

  // The sink as the game installs it, then the main scene up to the menu of level 1.
  void StartAtMenu(const std::filesystem::path& sinkFile) {
    engine::AnalyticsSink::Install(std::make_unique<engine::JsonLinesSink>(sinkFile));
    Build();
    ASSERT_TRUE(StepUntil(GameState::Menu, 200));
    TapAt({0.5f, 0.55f});  // off every button
    ASSERT_EQ(game->CurrentGameState(), GameState::Gameplay);
  }

  // The finish screen's bonus declined, then Continue to the next level's menu.
  void DeclineAndContinue() {
    auto* bonus = scene.FindFirstOfType<game::BonusMoneyFinishPanelStage>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(StepUntilInteractable(*bonus->noThanksButton->Button(), 60 * 4));
    Click(*bonus->noThanksButton->Button());
    auto* upgrades = scene.FindFirstOfType<game::UpgradeFinishPanelStage>();
    ASSERT_NE(upgrades, nullptr);
    ASSERT_TRUE(StepUntilInteractable(*upgrades->continueButton, 60 * 3));
    Click(*upgrades->continueButton);
    ASSERT_TRUE(StepUntil(GameState::Menu, 60));
  }

  // The lines written, transactions apart: those depend on what the run hit, and are checked on
  // their own (publisher adapter only, with a source, each final amount the one before plus the change).
  std::vector<std::string> LinesBesideTransactions() {
    std::vector<std::string> described;
    long long wallet = 0;
    for (const json& line : ReadLines(file)) {
      if (line["call"] != "Transaction") {
        described.push_back(Describe(line));
        continue;
      }
      const json& p = line["parameters"];
      EXPECT_EQ(line["adapter"], "Quomba");
      EXPECT_EQ(p["type"], "money");
      EXPECT_FALSE(p["source"].get<std::string>().empty());
      EXPECT_EQ(p["finalAmount"].get<long long>(), wallet + p["amount"].get<long long>()) << p.dump();
      wallet = p["finalAmount"].get<long long>();
    }
    return described;
  }

  // The lines of level 1 won, its bonus offer shown and then answered with `answer` (the event's name).
  static std::vector<std::string> LevelOneWonLines(const std::string& answer) {
    const std::string bonus = R"({"LevelIndex":"1","activity_name":"LevelCompleteBonusMoneyOffer"})";
    const std::string bonusQuomba = R"({"activity_name":"LevelCompleteBonusMoneyOffer"})";
    return {
        "Brixel Initialize",
        "Brixel ProgressionEvent started 1 1",
        R"(Quomba LevelStarted L1 {"level_id":"1"})",
        "Brixel ProgressionEvent completed 1 1",
        R"(Quomba LevelCompleted L1 {"PreEndingBlockReadableIndex":-1,"level_id":"1"})",
        "Brixel CustomEvent popup_shown " + bonus,
        "Quomba Event popup_shown L1 " + bonusQuomba,
        "Brixel CustomEvent " + answer + " " + bonus,
        "Quomba Event " + answer + " L1 " + bonusQuomba,
    };
  }

  // Then the menu of level 2, the run's second level, where both popup offers are due.
  static const std::vector<std::string>& LevelTwoOfferLines() {
    static const std::vector<std::string> lines = {
        R"(Brixel CustomEvent popup_shown {"LevelIndex":"2","activity_name":"PopupOffer_ExamplePopupOffer"})",
        R"(Quomba Event popup_shown L2 {"activity_name":"PopupOffer_ExamplePopupOffer"})",
        R"(Brixel CustomEvent popup_shown {"LevelIndex":"2","activity_name":"PopupOffer_MathGateLimitOffer"})",
        R"(Quomba Event popup_shown L2 {"activity_name":"PopupOffer_MathGateLimitOffer"})",
    };
    return lines;
  }

  // --analytics-summary over `paths`, as the command line runs it.
  std::string Summary(const std::vector<std::string>& paths, int& status) {
    content::LaunchSettings settings;
    std::vector<std::string> args;
    for (const std::string& path : paths) args.insert(args.end(), {"--analytics-summary", path});
    EXPECT_TRUE(engine::ParseOptions(args, content::GameFlags(settings)).ok());
    testing::internal::CaptureStdout();
    const std::optional<int> result = content::RunTool(settings);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.has_value());
    status = result.value_or(-1);
    return out;
  }

  std::filesystem::path file;
};

TEST_F(AnalyticsLines, ALevelWonWritesItsCallsToBothAdaptersAndTheSummaryReadsThemBack) {
  StartAtMenu(file);
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  ASSERT_EQ(outcomes, std::vector<bool>{true});
  DeclineAndContinue();
  std::vector<std::string> expected = LevelOneWonLines("popup_rejected");
  expected.insert(expected.end(), LevelTwoOfferLines().begin(), LevelTwoOfferLines().end());
  EXPECT_EQ(LinesBesideTransactions(), expected);

  // Read back from the file, and from a folder of two devices' files.
  int status = -1;
  std::string out = Summary({file.string()}, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("analytics summary of 1 file\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    1        1          1       0"), std::string::npos) << out;
  const std::filesystem::path fleet = temp.path() / "fleet";
  std::filesystem::create_directories(fleet);
  std::filesystem::copy_file(file, fleet / "device-a.jsonl");
  std::filesystem::copy_file(file, fleet / "device-b.jsonl");
  std::ofstream(fleet / "notes.txt") << "not read\n";
  out = Summary({fleet.string()}, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("analytics summary of 2 files\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    1        2          2       0"), std::string::npos) << out;
}

TEST_F(AnalyticsLines, ALevelLostWritesTheFailCallsWithTheDepthReached) {
  StartAtMenu(file);
  const float firstRow = FirstRowDistance();
  ASSERT_GT(firstRow, 0.f);
  ASSERT_TRUE(PlayToFinish([firstRow](float d) { return d < firstRow - 8.f ? 0.f : 0.8f; }));
  ASSERT_EQ(outcomes, std::vector<bool>{false});
  const int depth = tracker->PreEndingHighscoreDepthIndex();
  ASSERT_GE(depth, 0);
  const std::vector<std::string> expected = {
      "Brixel Initialize",
      "Brixel ProgressionEvent started 1 1",
      R"(Quomba LevelStarted L1 {"level_id":"1"})",
      "Brixel ProgressionEvent failed 1 1",
      R"(Quomba LevelFailed L1 {"PreEndingBlockReadableIndex":)" + std::to_string(depth) + R"(,"level_id":"1"})",
      R"(Brixel CustomEvent popup_shown {"LevelIndex":"1","activity_name":"LevelCompleteBonusMoneyOffer"})",
      R"(Quomba Event popup_shown L1 {"activity_name":"LevelCompleteBonusMoneyOffer"})",
  };
  EXPECT_EQ(LinesBesideTransactions(), expected);
  int status = -1;
  const std::string out = Summary({file.string()}, status);
  EXPECT_NE(out.find("    1        1          0       1"), std::string::npos) << out;
}

// The bonus claimed through the test platform's rewarded advertisement: the offer's lines in the
// file, the advertisement's rows (which reach no SDK) in the marketing log.
TEST_F(AnalyticsLines, ABonusClaimedThroughTheTestAdvertisementIsAcceptedAndItsRowsAreLogged) {
  StartAtMenu(file);
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  auto* bonus = scene.FindFirstOfType<game::BonusMoneyFinishPanelStage>();
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(StepUntilInteractable(*bonus->rewardedButton->Button(), 60 * 4));
  Click(*bonus->rewardedButton->Button());
  ASSERT_TRUE(WatchRewardedAd(true));
  auto* upgrades = scene.FindFirstOfType<game::UpgradeFinishPanelStage>();
  ASSERT_TRUE(StepUntilInteractable(*upgrades->continueButton, 60 * 5));
  Click(*upgrades->continueButton);
  ASSERT_TRUE(StepUntil(GameState::Menu, 60));
  std::vector<std::string> expected = LevelOneWonLines("popup_accepted");
  expected.insert(expected.end(), LevelTwoOfferLines().begin(), LevelTwoOfferLines().end());
  EXPECT_EQ(LinesBesideTransactions(), expected);
  std::vector<std::string> rows;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Info && line.text.find("| Send event request for ") != std::string::npos)
      rows.push_back(line.text.substr(line.text.find("for ") + 4));
  // In the order they were routed: the reward is paid (the offer accepted) before the completion is heard.
  const std::vector<std::string> expectedRows = {
      "Level Start (Level:1, LevelID:1, ) ",
      "Level Complete (Level:1, LevelID:1, PreEndingBlockReadableIndex:-1) ",
      "popup_shown (Level:1, activity_name:LevelCompleteBonusMoneyOffer) ",
      "rw_tapped (Level:1, activity_name:LevelCompleteBonusMoneyOffer) ",
      "popup_accepted (Level:1, activity_name:LevelCompleteBonusMoneyOffer) ",
      "rw_successful (Level:1, activity_name:LevelCompleteBonusMoneyOffer) ",
      "popup_shown (Level:2, activity_name:PopupOffer_ExamplePopupOffer) ",
      "popup_shown (Level:2, activity_name:PopupOffer_MathGateLimitOffer) ",
  };
  EXPECT_EQ(rows, expectedRows);
  EXPECT_EQ(engine::Prefs::Main().GetInt("TotalWatchedRewardedCount", 0), 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_TRUE(log.Contains("bonus money paid", engine::LogLevel::Info));
}

// With the publisher's adapter, which reports level ends itself: no completion or failure at the
// finish, a completion at every unload (a lost level too), and no advertisement to watch.
TEST_F(AnalyticsLines, ThePublishersAdapterReportsACompletionAtEveryUnloadAndNoFailure) {
  engine::AnalyticsSink::Install(std::make_unique<engine::JsonLinesSink>(file));
  content::LaunchSettings settings;
  ASSERT_TRUE(engine::ParseOptions({"--ads", "publisher"}, content::GameFlags(settings)).ok());
  Build(settings);
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  const float firstRow = FirstRowDistance();
  const auto playLevel = [&](bool win) {
    ASSERT_TRUE(AnswerOffers(false));  // level 2's offers: no ad to pay for them here
    TapAt({0.5f, 0.55f});
    ASSERT_EQ(game->CurrentGameState(), GameState::Gameplay);
    ASSERT_TRUE(PlayToFinish([&](float d) { return win || d < firstRow - 8.f ? 0.f : 0.8f; }));
    auto* bonus = scene.FindFirstOfType<game::BonusMoneyFinishPanelStage>();
    ASSERT_TRUE(StepUntilInteractable(*bonus->noThanksButton->Button(), 60 * 4));
    EXPECT_FALSE(bonus->rewardedButton->Button()->IsInteractable());
    EXPECT_EQ(bonus->rewardedButton->buttonText->GetText(), "Ads Not\nReady");
    DeclineAndContinue();
  };
  playLevel(false);
  playLevel(true);
  ASSERT_EQ(outcomes, (std::vector<bool>{false, true}));
  std::vector<std::string> levelCalls;
  for (const std::string& line : LinesBesideTransactions())
    if (line.find("popup_") == std::string::npos && line.find("button_tapped") == std::string::npos)
      levelCalls.push_back(line);
  const std::vector<std::string> expected = {
      "Brixel Initialize",
      "Brixel ProgressionEvent started 1 1",
      R"(Quomba LevelStarted L1 {"level_id":"1"})",
      "Brixel ProgressionEvent completed 1 1",
      R"(Quomba LevelCompleted L1 {"level_id":"1"})",
      "Brixel ProgressionEvent started 2 2",
      R"(Quomba LevelStarted L2 {"level_id":"2"})",
      "Brixel ProgressionEvent completed 2 2",
      R"(Quomba LevelCompleted L2 {"level_id":"2"})",
  };
  EXPECT_EQ(levelCalls, expected);
  EXPECT_FALSE(log.Contains("Send event request for rw_"));
}

// The advertisement rows go through the manager's marketing route, which no adapter sends on: they
// show in the marketing log lines and nowhere in the file.
TEST_F(AnalyticsLines, InterstitialAndRewardedRowsAreLoggedButReachNoSdk) {
  StartAtMenu(file);
  auto* ads = scene.FindFirstOfType<TarselGames::Marketing::Ads::AdsManager>();
  ASSERT_NE(ads, nullptr);
  const std::size_t before = ReadLines(file).size();
  ads->OnInterstitialShowStarted.Invoke();
  ads->OnInterstitialShowCompleted.Invoke(true);
  ads->OnInterstitialShowCompleted.Invoke(false);
  ads->OnRewardedShowStarted.Invoke("LevelCompleteBonusMoneyOffer");
  ads->OnRewardedShowCompleted.Invoke(true, true, "LevelCompleteBonusMoneyOffer");
  ads->OnRewardedShowCompleted.Invoke(false, false, "LevelCompleteBonusMoneyOffer");
  for (const char* row : {"interstitial_started (Level:1, )", "interstitial_completed (Level:1, )",
                          "interstitial_failed (Level:1, )", "rw_tapped (Level:1, activity_name:LevelCompleteBonusMoneyOffer)",
                          "rw_successful (Level:1, activity_name:LevelCompleteBonusMoneyOffer)",
                          "rw_failed (Level:1, activity_name:LevelCompleteBonusMoneyOffer)"})
    EXPECT_TRUE(log.Contains(std::string("| Send event request for ") + row, engine::LogLevel::Info)) << row;
  EXPECT_EQ(ReadLines(file).size(), before);
  EXPECT_FALSE(log.Contains("event sent for rw_"));
  EXPECT_FALSE(log.Contains("event sent for interstitial_"));
}

// The shipped data with its marketing file replaced (or taken away): every other entry links to the
// real one, so the rest of the game loads as shipped.
class BrokenMarketingFile : public AnalyticsLines, public testing::WithParamInterface<const char*> {
 protected:
  BrokenMarketingFile() {
    const std::filesystem::path shipped = content::ContentDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "config") std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
    std::filesystem::create_directories(data / "config");
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "config"))
      if (entry.path().filename() != "marketing_configs.json")
        std::filesystem::create_symlink(entry.path(), data / "config" / entry.path().filename());
    if (const char* text = GetParam()) std::ofstream(data / "config" / "marketing_configs.json") << text;
    setenv("DR_CONTENT_DIR", data.c_str(), 1);
  }
  ~BrokenMarketingFile() override { unsetenv("DR_CONTENT_DIR"); }

  std::filesystem::path data = [this] {
    std::filesystem::create_directories(temp.path() / "content");
    return temp.path() / "content";
  }();
};

TEST_P(BrokenMarketingFile, IsOneLineAndTheGamePlaysWithTheDefaults) {
  StartAtMenu(file);
  std::size_t named = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("marketing_configs.json") != std::string::npos) {
      ++named;
      EXPECT_NE(line.text.find("the built-in marketing defaults are used"), std::string::npos) << line.text;
    }
  EXPECT_EQ(named, 1u);
  const auto* configs = TarselGames::Marketing::MarketingConfigs::Instance();
  ASSERT_NE(configs, nullptr);
  EXPECT_EQ(configs->MarketingManagerLogLevel, 1);  // errors only: the shipped file asks for info
  EXPECT_EQ(configs->RateUsPopupRequiredLifetimeLevel, 5);
  EXPECT_FALSE(log.Contains("[Tarsel-INFO]"));
  // The level is played and reported as with the shipped file.
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  const std::vector<std::string> lines = LinesBesideTransactions();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4], R"(Quomba LevelCompleted L1 {"PreEndingBlockReadableIndex":-1,"level_id":"1"})");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenMarketingFile, testing::Values(nullptr, "{ \"IsAllAdsBlocked\": tru", "[1, 2]"));

TEST_F(AnalyticsLines, AReadOnlyDataFolderDropsTheLinesSaysSoOnceAndTheGamePlaysOn) {
  testing_support::ReadOnlyFolder folder;
  if (!folder.Available()) GTEST_SKIP() << "no read-only folder on this machine";
  StartAtMenu(folder.path() / "analytics.jsonl");
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  DeclineAndContinue();
  std::size_t said = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("analytics: cannot write") != std::string::npos) {
      ++said;
      EXPECT_EQ(line.level, engine::LogLevel::Warning);
      EXPECT_NE(line.text.find((folder.path() / "analytics.jsonl").string()), std::string::npos) << line.text;
    }
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(log.Contains("level 1 finished: success true", engine::LogLevel::Info));
  EXPECT_EQ(levels->LinearLevelIndex(), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.jsonl"));
}

}  // namespace
