// The level file's gate kind: each sub gate entry is checked with its JSON pointer, the defaults are
// filled in per entry, and a gate is built with its sub gates in file order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "game/gates/MathGateManager.h"
#include "game/gates/MathGateSubLayered.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/game/gates/GateTestSupport.h"

using namespace gate_testing;

namespace {

// A one-piece level whose gates manager holds one gate with these settings.
nlohmann::json LevelWithGate(const nlohmann::json& settings) {
  // The base text has no settings member, so the patch's "add" creates it. The rest of the level
  // stays the same, which is why the expected pointers all start with
  // /managers/0/elements/0/settings.
  return nlohmann::json::parse(R"({ "format": 1, "ID": 9, "roads": [
      { "kind": "spline", "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 40], "width": 6 } ] } ],
      "managers": [ { "kind": "gates", "elements": [ { "kind": "gate", "distance": 20, "piece": 0 } ] } ] })")
      .patch(nlohmann::json::array({{{"op", "add"}, {"path", "/managers/0/elements/0/settings"}, {"value", settings}}}));
}

class GateLevelKind : public GateTest {};

// Runs ParseLevel on one wrong setting at a time. A problem must point at the entry at fault,
// counted from 0: in [{}, {"number": -1}] the bad number is at subs/1/number.
TEST_F(GateLevelKind, BadSubGatesAreReportedAtTheirPointer) {
  struct Case {
    const char* settings;
    const char* pointer;
    const char* reason;
  } cases[] = {
      {R"({})", "/managers/0/elements/0/settings/subs", "is missing"},
      {R"({"subs": []})", "/managers/0/elements/0/settings/subs", "must hold 1 to 4 entries, got 0"},
      {R"({"subs": [{}, {}, {}, {}, {}]})", "/managers/0/elements/0/settings/subs", "must hold 1 to 4 entries"},
      {R"({"subs": {"type": "power"}})", "/managers/0/elements/0/settings/subs", "expected a list"},
      {R"({"subs": [{"type": "speed"}]})", "/managers/0/elements/0/settings/subs/0/type", "expected one of"},
      {R"({"subs": [{}, {"number": -1}]})", "/managers/0/elements/0/settings/subs/1/number", "must lie in [0, 10000]"},
      {R"({"subs": [{"layers": 6}]})", "/managers/0/elements/0/settings/subs/0/layers", "must lie in [0, 5]"},
      {R"({"subs": [{"hiden": true}]})", "/managers/0/elements/0/settings/subs/0/hiden", "is not a known setting"},
      {R"({"subs": [3]})", "/managers/0/elements/0/settings/subs/0", ""},
      {R"({"subs": [{}], "gateWidth": 0.5})", "/managers/0/elements/0/settings/gateWidth", "must lie in [1, 10]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const auto parsed = content::ParseLevel(LevelWithGate(nlohmann::json::parse(c.settings)), "gate.json");
    // One bad setting is enough to withhold the whole level, so a caller must test level before
    // using it.
    EXPECT_FALSE(parsed.level);
    // Several problems may come back, so one match will do. The pointer must be equal, while the
    // reason need only appear within the message, which leaves room for details such as "got 0".
    bool found = false;
    for (const auto& p : parsed.problems)
      found |= p.pointer == c.pointer && p.reason.find(c.reason) != std::string::npos;
    EXPECT_TRUE(found) << (parsed.problems.empty() ? "no problem" : parsed.problems[0].ToString());
  }
}

TEST_F(GateLevelKind, AGateIsBuiltFacingAlongTheRoadWithItsSubGatesInOrder) {
  const auto parsed = content::ParseLevel(
      LevelWithGate(nlohmann::json::parse(R"({"gateWidth": 3, "subs": [
          {"type": "power", "number": 5},
          {"type": "rate", "operation": "subtract", "number": 2, "hidden": true, "layers": 2, "turret": true}]})")),
      "gate.json");
  // The message is built only when the check fails, so problems[0] is not read for a level that
  // parsed.
  ASSERT_TRUE(parsed.level) << parsed.problems[0].ToString();
  // Defaults filled in per entry.
  const auto& subs = parsed.level->managers[0].elements[0].settings.at("subs");
  // The first entry gave only its type and number, so these three values were written into the
  // settings by ParseLevel.
  EXPECT_EQ(subs[0].at("operation"), "add");
  EXPECT_EQ(subs[0].at("layers"), 0);
  EXPECT_EQ(subs[0].at("hidden"), false);

  // Only the level is initialised here. The manager's list and the IsInitialized check at the end
  // show that this reaches the gate as well.
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  level->Initialize();
  auto* manager = level->GetManager<game::MathGateManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->MathGates.size(), 1u);
  game::MathGate* gate = manager->MathGates[0];
  EXPECT_TRUE(gate->GetComponent<game::RunnerLevelObjectTransform>()->lookForward);
  // Two sub gates of gateWidth 3 make a gate 6 wide.
  EXPECT_FLOAT_EQ(gate->GetComponent<game::RunnerLevelObjectTransform>()->ObjectWidth(), 6.f);
  ASSERT_EQ(gate->MathGateSubs.size(), 2u);
  game::MathGateSub* left = gate->MathGateSubs[0];
  game::MathGateSub* right = gate->MathGateSubs[1];
  EXPECT_EQ(left->GateType, "PowerMathGateType");
  EXPECT_EQ(left->Operation, Op::Add);
  EXPECT_FLOAT_EQ(left->OperationNumber, 5.f);
  EXPECT_LT(left->transform().Position().x, right->transform().Position().x);
  EXPECT_EQ(right->GateType, "RateMathGateType");
  EXPECT_EQ(right->Operation, Op::Substract);
  EXPECT_TRUE(right->IsHidden);
  EXPECT_TRUE(right->HasTurret());
  EXPECT_FALSE(left->HasTurret());
  // An entry with layers becomes a MathGateSubLayered, and one with 0 layers does not, as the null
  // cast below shows.
  auto* layered = dynamic_cast<game::MathGateSubLayered*>(right);
  ASSERT_NE(layered, nullptr);
  // Health goes by layers out of five: 2 layers start with 2/5 of the full amount.
  EXPECT_FLOAT_EQ(layered->CurrentHealth(), configs().MathGateLayeredMaxHealth * 2.f / 5.f);
  EXPECT_EQ(dynamic_cast<game::MathGateSubLayered*>(left), nullptr);
  EXPECT_TRUE(gate->IsInitialized());
}

}  // namespace
