// The bot reads numbers as the game writes them: money in the menu and on the finish screen, the
// bonus bar's multipliers, the operation on a gate side, the health on a block.
#include <gtest/gtest.h>

#include "content/bot/BotScreen.h"
#include "content/bot/BotSteering.h"
#include "game/core/config/TagsAndLayers.h"

namespace {

TEST(BotReading, MoneyAsTheGameWritesIt) {
  const struct {
    const char* text;
    float amount;
  } cases[] = {
      {"<sprite=0> 999", 999.f}, {"1.23k <sprite=0>", 1230.f}, {"Earned <sprite=0> 150k", 150000.f},
      {"2.5M", 2500000.f},       {"0", 0.f},
  };
  for (const auto& c : cases) {
    float amount = -1.f;
    EXPECT_TRUE(content::bot::ReadMoney(content::bot::WithoutTags(c.text), amount)) << c.text;
    EXPECT_FLOAT_EQ(amount, c.amount) << c.text;
  }
  float amount = -1.f;
  EXPECT_FALSE(content::bot::ReadMoney("MAX", amount));
  EXPECT_EQ(content::bot::WithoutTags("<color=#7CFF6B>Level 3 completed!</color>"), "Level 3 completed!");
}

TEST(BotReading, TheBonusBarsMultipliers) {
  const struct {
    const char* text;
    bool multiplier;
    float value;
  } cases[] = {
      {"x1.5", true, 1.5f}, {"x2", true, 2.f},   {"3", true, 3.f},       {"x", false, 0.f},
      {"", false, 0.f},     {"Claim", false, 0.f}, {"216", true, 216.f}, {"2.5k", false, 0.f},
  };
  for (const auto& c : cases) {
    float value = 0.f;
    EXPECT_EQ(content::bot::ReadMultiplier(c.text, value), c.multiplier) << c.text;
    if (c.multiplier) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(BotReading, AGateSideIsWorthItsOperation) {
  const struct {
    const char* text;
    bool operation;
    float value;
  } cases[] = {
      {"+6", true, 6.f},          {"-5", true, -5.f},          {"+0", true, 0.f},
      {"\u00D72", true, 16.f},    {"\u00F72", true, -16.f},    {"?", true, 1.f},
      {"Power", false, 0.f},      {"Max 10", false, 0.f},      {"", false, 0.f},
  };
  for (const auto& c : cases) {
    float value = 0.f;
    EXPECT_EQ(content::bot::GateSideValue(c.text, value), c.operation) << c.text;
    if (c.operation) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

// Two sides of a gate ahead: the bot lines up with the better one; a block in its lane sends it
// to the lane with the weaker block.
TEST(BotReading, SteeringTakesTheBetterSideAndTheWeakerBlock) {
  using content::bot::RoadSight;
  using content::bot::SeenThing;
  RoadSight sight;
  sight.runnerSeen = true;
  sight.runnerDistance = 10.f;
  SeenThing gate;
  gate.layer = game::TagsAndLayers::MathGateLayerIndex();
  gate.distance = 30.f;
  gate.halfWidth = 1.f;
  gate.labels = {{"Power", 30.f, -0.5f}, {"-3", 30.f, -0.5f}, {"Rate", 30.f, 0.5f}, {"+4", 30.f, 0.5f}};
  sight.things = {gate};
  EXPECT_NEAR(content::bot::ChooseOffset(sight, 0.f), 0.5f, 0.051f);

  sight.things.clear();
  for (const auto& [offset, health] : {std::pair{-0.6f, "9"}, std::pair{0.f, "12"}, std::pair{0.6f, "2"}}) {
    SeenThing block;
    block.layer = game::TagsAndLayers::PreEndingBreakableLayerIndex();
    block.distance = 25.f;
    block.offset = offset;
    block.halfWidth = 0.29f;
    block.halfLength = 0.6f;
    block.labels = {{health, 25.f, offset}};
    sight.things.push_back(block);
  }
  EXPECT_NEAR(content::bot::ChooseOffset(sight, 0.f), 0.6f, 0.051f);
}

}  // namespace
