// The analytics catalogue as the two adapters hand it to their SDKs: each manager call's event name,
// the bag it adds to, the texts the second SDK receives, and the rows that reach no SDK at all.
#include "game/marketing/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "game/marketing/common/GameStatus.h"
#include "game/marketing/common/MarketingConfigs.h"
#include "game/marketing/common/SDKLog.h"
#include "tests/game/GameFixture.h"

namespace {

namespace M = TarselGames::Marketing;
using M::Analytics::AnalyticsManager;
using M::Parameters;
using nlohmann::json;

// Every SDK call, as the desktop stand-ins report it.
class RecordingSink final : public engine::AnalyticsSink {
 public:
  struct Call {
    std::string adapter, call;
    json parameters;
  };
  explicit RecordingSink(std::vector<Call>& calls) : _calls(calls) {}
  void Record(std::string_view adapter, std::string_view call, const json& parameters) override {
    _calls.push_back({std::string(adapter), std::string(call), parameters});
  }

 private:
  std::vector<Call>& _calls;
};

class AnalyticsCatalogue : public game_testing::GameFixture {
 protected:
  AnalyticsCatalogue() {
    engine::AnalyticsSink::Install(std::make_unique<RecordingSink>(calls));
    M::SDKLog::SetLogLevel(M::LogLevel::Info);
    {
      engine::Scene::BuildScope scope(scene);
      analytics = scene.CreateObject("Analytics")->AddComponent<AnalyticsManager>();
    }
    analytics->Initialize(&status, &configs);
    status.LevelPrepared(3, "30");
    calls.clear();
    log.Clear();
  }
  ~AnalyticsCatalogue() override {
    scene.DestroyAll();
    engine::AnalyticsSink::Install(nullptr);
    M::SDKLog::SetLogLevel(M::LogLevel::Error);
  }

  static M::ParametersPtr FromMissed(const char* value) {
    auto bag = Parameters::New();
    bag->Set("IsFromMissed", value);
    return bag;
  }

  std::vector<RecordingSink::Call> calls;
  M::MarketingConfigs configs;
  M::GameStatus status;
  AnalyticsManager* analytics = nullptr;
};

struct ActivityRow {
  const char* name;
  std::function<void(AnalyticsManager&)> call;
  const char* event;      // the event name
  json brixelFields;      // the second SDK's text map
  json quombaParameters;  // the publisher SDK's parameter object
};

// Every popup and button row is one custom event to the second SDK and one event to the publisher's,
// at the prepared level, with "activity_name" added to the caller's bag.
TEST_F(AnalyticsCatalogue, PopupAndButtonRowsReachBothSdksWithTheOriginAndTheCallersEntries) {
  const char* offer = "PopupOffer_MathGateLimitOffer";
  const ActivityRow rows[] = {
      {"accepted, planned level", [&](AnalyticsManager& a) { a.PopupAccepted(offer, FromMissed("False")); },
       "popup_accepted", {{"LevelIndex", "3"}, {"IsFromMissed", "False"}, {"activity_name", offer}},
       {{"IsFromMissed", "False"}, {"activity_name", offer}}},
      {"rejected, missed", [&](AnalyticsManager& a) { a.PopupRejected(offer, FromMissed("True")); }, "popup_rejected",
       {{"LevelIndex", "3"}, {"IsFromMissed", "True"}, {"activity_name", offer}},
       {{"IsFromMissed", "True"}, {"activity_name", offer}}},
      {"shown, no bag", [&](AnalyticsManager& a) { a.PopupShown(offer); }, "popup_shown",
       {{"LevelIndex", "3"}, {"activity_name", offer}}, {{"activity_name", offer}}},
      {"button", [](AnalyticsManager& a) { a.ButtonTapped("Upgrade_PowerUpgrade"); }, "button_tapped",
       {{"LevelIndex", "3"}, {"activity_name", "Upgrade_PowerUpgrade"}}, {{"activity_name", "Upgrade_PowerUpgrade"}}},
  };
  for (const ActivityRow& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    row.call(*analytics);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].adapter, "Brixel");
    EXPECT_EQ(calls[0].call, "CustomEvent");
    EXPECT_EQ(calls[0].parameters["name"], row.event);
    EXPECT_EQ(calls[0].parameters["fields"], row.brixelFields);
    EXPECT_EQ(calls[1].adapter, "Quomba");
    EXPECT_EQ(calls[1].call, "Event");
    EXPECT_EQ(calls[1].parameters["name"], row.event);
    EXPECT_EQ(calls[1].parameters["level"], 3);
    EXPECT_EQ(calls[1].parameters["parameters"], row.quombaParameters);
  }
}

TEST_F(AnalyticsCatalogue, TheSecondSdkReceivesIntAndDoubleEntriesAsTexts) {
  auto bag = Parameters::New();
  bag->Set("stage", "bonus").Set("multiplier", 2).Set("share", 0.25).CustomString("extra");
  analytics->SendEvent("custom", 7, bag);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].parameters["fields"],
            (json{{"LevelIndex", "7"}, {"stage", "bonus"}, {"multiplier", "2"}, {"share", "0.25"}}));
  // The publisher keeps the kinds, and the custom text.
  EXPECT_EQ(calls[1].parameters["parameters"], (json{{"stage", "bonus"}, {"multiplier", 2}, {"share", 0.25}}));
  EXPECT_EQ(calls[1].parameters["customData"], "extra");
}

// Rewarded rows take the marketing route, which neither adapter sends on (the game's run through the
// ads manager's events, interstitials included, is in the analytics lines' end-to-end test).
TEST_F(AnalyticsCatalogue, RewardedRowsAreOnlyTheManagersLogLine) {
  const std::string origin = "LevelCompleteBonusMoneyOffer";
  analytics->RewardedStarted(origin);
  analytics->RewardedCompleted(origin);
  analytics->RewardedFailed(origin);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Contains("Send event request for rw_successful (Level:3, activity_name:" + origin + ")",
                           engine::LogLevel::Info));
}

TEST_F(AnalyticsCatalogue, ATransactionGoesToThePublisherOnlyAtThePreparedLevel) {
  analytics->Transaction("money", 25, 125, "breakable_reward");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].adapter, "Quomba");
  EXPECT_EQ(calls[0].parameters, (json{{"type", "money"}, {"level", 3}, {"amount", 25}, {"finalAmount", 125},
                                       {"source", "breakable_reward"}}));
}

TEST_F(AnalyticsCatalogue, AFullBagDropsTheOriginWithTheBagsError) {
  auto bag = Parameters::New();
  for (const char* key : {"a", "b", "c", "d"}) bag->Set(key, "v");
  analytics->PopupShown("PopupOffer_X", bag);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].parameters["fields"].contains("activity_name"));
  EXPECT_TRUE(log.Contains("You cannot set more than 4 string values for event parameters.", engine::LogLevel::Error));
}

}  // namespace
