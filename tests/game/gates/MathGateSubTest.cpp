/*
 * Exercises a single sub gate: how hits change its number, how a hidden one is revealed, how the
 * limit caps it, how its text fits, and how it computes a result. Most tests write the shared
 * config first, build a sub gate from a type name, an operation and a number, hit it through
 * IncreaseGateValue, then read back its operation, number, texts and materials. The operation
 * carries the sign and the number the magnitude, so a gate of -2 is Substract with 2. Text
 * formatting, arithmetic and creation by type name are called directly, without a hit.
 */
#include "game/gates/MathGateSub.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WorldTextLayout.h"
#include "game/core/config/ReflectionUtilities.h"
#include "game/gates/MathGateType.h"
#include "tests/game/gates/GateTestSupport.h"

using namespace gate_testing;

namespace {

class MathGateSubTest : public GateTest {
 protected:
  // Several texts can hold the number, so this takes the first whose object is active along with
  // all its parents. The fallback string makes a gate with no visible text fail the comparison
  // with a readable message.
  static std::string ShownText(const game::MathGateSub& sub) {
    for (engine::Text3D* t : sub.operationTexts)
      if (t->sceneObject().ActiveInHierarchy()) return t->text;
    return "<none shown>";
  }
  // The color is read from the renderer's property block, not from its material. A block without
  // _Color gives -1 in every channel, which would make two unpainted panels compare equal; the
  // test that uses this also checks that the two signs differ.
  static engine::vec4 PanelColor(const game::MathGateSub& sub) {
    return sub.spriteRenderer->PropertyBlock().GetColor("_Color", engine::vec4(-1.f));
  }
  // Called before the sub gate is built in the tests below. The list is taken by value and moved
  // into the config, replacing the limits of an earlier case.
  void LimitOn(std::vector<int> limits, bool minimum = false) {
    configs().EnableMathGateLimit = true;
    configs().MathGateLimits = std::move(limits);
    configs().EnableMathGateMinimumLimit = minimum;
  }
};

// The hit is added to the signed value: -2 hit for 3 becomes +1 and turns into Add, while -3 hit
// for 3 stops at zero and stays Substract, shown as "-0". None counts as negative here, so 1 hit
// for 3 gives -1 + 3 = +2.
TEST_F(MathGateSubTest, ShotsRaiseTheNumberAndFlipASubtractingGateThroughZero) {
  struct Case {
    Op op;
    float number, hit;
    Op expectedOp;
    float expected;
    const char* text;
  } cases[] = {
      {Op::Add, 5, 3, Op::Add, 8, "+8"},
      {Op::Substract, 5, 3, Op::Substract, 2, "-2"},
      {Op::Substract, 2, 3, Op::Add, 1, "+1"},
      {Op::Substract, 3, 3, Op::Substract, 0, "-0"},
      {Op::None, 1, 3, Op::Add, 2, "+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.op) << " " << c.number << " hit " << c.hit);
    game::MathGateSub* sub = MakeSub({"RateMathGateType", c.op, c.number});
    sub->IncreaseGateValue(c.hit);
    EXPECT_EQ(sub->Operation, c.expectedOp);
    EXPECT_FLOAT_EQ(sub->OperationNumber, c.expected);
    EXPECT_EQ(ShownText(*sub), c.text);
    // The effect played on passing follows the sign.
    EXPECT_EQ(sub->ActiveFeedbackParticle(), game::MathGateSub::IsPositive(c.expectedOp)
                                                 ? sub->positiveFeedbackParticle
                                                 : sub->negativeFeedbackParticle);
    // So does the panel: painted as a gate made with that sign.
    EXPECT_EQ(PanelColor(*sub), PanelColor(*MakeSub({"RateMathGateType", c.expectedOp, c.expected})));
  }
  // The two signs are painted apart (so the check above can tell them).
  EXPECT_NE(PanelColor(*MakeSub({"RateMathGateType", Op::Add, 1.f})),
            PanelColor(*MakeSub({"RateMathGateType", Op::Substract, 1.f})));
}

// A hit on these operations changes neither the number nor the operation and logs an error
// instead. The log is cleared after the gate is built, so the message found must come from the
// hit.
TEST_F(MathGateSubTest, MultiplyingAndDividingGatesCannotBeShotUp) {
  for (Op op : {Op::Multiply, Op::Divide}) {
    game::MathGateSub* sub = MakeSub({"PowerMathGateType", op, 2.f});
    log.Clear();
    sub->IncreaseGateValue(5.f);
    EXPECT_FLOAT_EQ(sub->OperationNumber, 2.f);
    EXPECT_EQ(sub->Operation, op);
    EXPECT_TRUE(log.Contains(op == Op::Multiply ? "Can't support Multiply operation right now"
                                                : "Can't support Divide operation right now",
                             engine::LogLevel::Error));
  }
}

// Revealing counts hits, not their strength: two hits of 2 add up to 4, yet the gate stays hidden
// because 3 hits are required. Hits taken while hidden are not added to the number. The third both
// reveals and counts, so the gate ends at 5 + 2 = 7, not 11.
TEST_F(MathGateSubTest, HiddenGateNeedsItsHitsAndTheRevealingHitCounts) {
  configs().MathGateRevealToHiddenGateRequiredHitCount = 3;
  configs().MathGatePowerBodyMaterial = engine::Material::Create(engine::ShaderKind::Transparent, {1.f, 0.f, 0.f, 1.f});
  game::MathGateSub* sub = MakeSub({"PowerMathGateType", Op::Add, 5.f, true});
  EXPECT_TRUE(sub->hiddenLayout->ActiveSelf());
  EXPECT_FALSE(sub->titleLayout->ActiveSelf());
  EXPECT_FALSE(sub->spriteRenderer->sceneObject().ActiveSelf());
  EXPECT_EQ(sub->body->SharedMaterial(), sub->hiddenBodyMaterial);

  sub->IncreaseGateValue(2.f);
  sub->IncreaseGateValue(2.f);
  EXPECT_TRUE(sub->IsHidden);
  EXPECT_FLOAT_EQ(sub->OperationNumber, 5.f);
  // The cover dissolves by the share of hits still missing: after 2 of 3 hits, 1/3 is left. The -1
  // fallback would expose a value that was not written at all.
  EXPECT_FLOAT_EQ(sub->hiddenSpriteRenderer->PropertyBlock().GetFloat("_DissolveValue", -1.f), 1.f / 3.f);

  sub->IncreaseGateValue(2.f);
  EXPECT_FALSE(sub->IsHidden);
  EXPECT_FLOAT_EQ(sub->OperationNumber, 7.f);
  EXPECT_FALSE(sub->hiddenLayout->ActiveSelf());
  EXPECT_TRUE(sub->titleLayout->ActiveSelf());
  EXPECT_TRUE(sub->spriteRenderer->sceneObject().ActiveSelf());
  EXPECT_EQ(ShownText(*sub), "+7");
  EXPECT_EQ(sub->titleTexts.front()->text, "Power");
  // Its frame takes the stat's material once revealed.
  EXPECT_EQ(sub->body->SharedMaterial(), configs().MathGatePowerBodyMaterial);

  // With no hits required, the first hit reveals the gate (it never stays hidden for good).
  configs().MathGateRevealToHiddenGateRequiredHitCount = 0;
  // Built after the requirement is set to 0. Its first hit reveals it and is added as well, giving
  // 5 + 1 = 6.
  game::MathGateSub* open = MakeSub({"PowerMathGateType", Op::Add, 5.f, true});
  open->IncreaseGateValue(1.f);
  EXPECT_FALSE(open->IsHidden);
  EXPECT_FLOAT_EQ(open->OperationNumber, 6.f);
}

// The cap applies after the hit and any flip of sign, and the limit text appears when the hit
// would have gone past the cap: 8 + 5 = 13 is cut to 10 with the text, 5 + 5 = 10 is not cut and
// shows none. The rows with a hit of 0 leave the number alone, so they show what the limit by
// itself does to a subtracting gate.
TEST_F(MathGateSubTest, TheLimitCapsShotsAndShowsItsText) {
  struct Case {
    Op op;
    float number, hit;
    bool minimumLimit;
    Op expectedOp;
    float expected;
    bool limitShown;
  } cases[] = {
      {Op::Add, 8, 5, false, Op::Add, 10, true},
      {Op::Substract, 8, 20, false, Op::Add, 10, true},  // flips to +12, then capped
      {Op::Add, 4, 5, false, Op::Add, 9, false},
      {Op::Add, 5, 5, false, Op::Add, 10, false},  // at the limit, not above it: no text
      {Op::Substract, 15, 0, false, Op::Substract, 15, false},  // above the limit, kept
      {Op::Substract, 15, 0, true, Op::Substract, 10, false},   // unless the minimum limit is on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.op) << " " << c.number << " hit " << c.hit);
    LimitOn({10}, c.minimumLimit);
    game::MathGateSub* sub = MakeSub({"PowerMathGateType", c.op, c.number});
    sub->IncreaseGateValue(c.hit);
    EXPECT_EQ(sub->Operation, c.expectedOp);
    EXPECT_FLOAT_EQ(sub->OperationNumber, c.expected);
    // Fatal on null, because the following checks dereference the text.
    ASSERT_NE(sub->CurrentLimitText(), nullptr);
    EXPECT_EQ(sub->CurrentLimitText()->sceneObject().ActiveSelf(), c.limitShown);
    if (c.limitShown) {
      EXPECT_EQ(sub->CurrentLimitText()->text, "Max 10");
    }
  }
}

TEST_F(MathGateSubTest, TheLimitFollowsTheStoredIndexAndIsOffByDefault) {
  // Built without LimitOn, so 30 + 30 passes through uncut and no limit text is shown.
  game::MathGateSub* unlimited = MakeSub({"PowerMathGateType", Op::Add, 30.f});
  unlimited->IncreaseGateValue(30.f);
  EXPECT_FLOAT_EQ(unlimited->OperationNumber, 60.f);
  for (engine::Text3D* t : unlimited->limitTexts) EXPECT_FALSE(t->sceneObject().ActiveSelf());

  // The stored index picks the entry; past the table's end the steps go on.
  LimitOn({10, 20});
  // The index is zero-based: 0 gives 10 and 1 gives 20. Past the table the step of 10 between its
  // entries repeats, so 2 gives 30 and 3 gives 40. The hit below would reach 35 + 10 = 45 and is
  // cut to 40.
  prefs().SetInt("MathGateLimitIndex", 3);
  game::MathGateSub* sub = MakeSub({"PowerMathGateType", Op::Add, 35.f});
  EXPECT_FLOAT_EQ(sub->MaxValue(), 40.f);
  sub->IncreaseGateValue(10.f);
  EXPECT_FLOAT_EQ(sub->OperationNumber, 40.f);

  // A raised index through the controller's reader changes the limit and its text, not the number.
  game::MathGateLimitIndex::Source() = [] { return 4; };
  // Index 4 is one more step of 10, hence 50. Raising the limit leaves the number at 40, as it
  // takes another hit to move it.
  sub->UpdateLimit();
  EXPECT_FLOAT_EQ(sub->MaxValue(), 50.f);
  EXPECT_EQ(sub->CurrentLimitText()->text, "Max 50");
  EXPECT_FLOAT_EQ(sub->OperationNumber, 40.f);
}

// The number stays on one line at every gate width, drawn smaller only when it would not fit (the
// world texts' layout breaks a line between digits).
TEST_F(MathGateSubTest, TheNumberStaysOnOneLineInsideItsPanel) {
  // Installs a layout shared by the world texts, not one owned by this gate, so the test resets it
  // at the end.
  engine::ui::InstallWorldTextLayout();
  for (float width : {2.f, 3.f, 4.f}) {
    for (float number : {5.f, 15.f, 150.f, 1500.f}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", number " << number);
      // The gate starts at 1 and is hit for the rest, for example 1 + 1499 = 1500, so the fit is
      // checked on a text that changed after the gate was built.
      game::MathGateSub* sub = MakeGate({{"PowerMathGateType", Op::Add, 1.f}}, width)->MathGateSubs.front();
      sub->IncreaseGateValue(number - 1.f);
      for (engine::Text3D* t : sub->operationTexts) {
        const engine::DrawList2D& glyphs = t->Glyphs();
        ASSERT_FALSE(glyphs.Vertices().empty());
        // The bounds start inverted and far out so that the first vertex replaces all four. This
        // relies on the vertex list not being empty, which is asserted just above.
        float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
        for (const engine::Vertex2D& v : glyphs.Vertices()) {
          top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
          left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        }
        // Glyph vertices are in layout pixels, so the extents are scaled to world units before
        // being compared with the text's rectangle.
        const float perPixel = t->UnitsPerPixel();
        // One line: no taller than the font's line; and inside the panel's text rectangle.
        EXPECT_LT((bottom - top) * perPixel, t->fontSize * 0.1f * 1.2f);
        EXPECT_LE((right - left) * perPixel, t->rectWidth);
      }
      // A short number on a wide panel keeps the authored size.
      if (width == 4.f && number == 5.f) {
        for (engine::Text3D* t : sub->operationTexts) EXPECT_GE(t->fontSize, 110.f);
      }
    }
  }
  engine::Text3D::SetRichLayout(nullptr);
}

// Halves go to the even neighbor: 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up would
// give 3 and 4.
TEST_F(MathGateSubTest, OperationTextsUseTheirSymbolsAndRoundHalvesToEven) {
  using Sub = game::MathGateSub;
  EXPECT_EQ(Sub::GetOperationText(Op::Add, 2.5f), "+2");
  EXPECT_EQ(Sub::GetOperationText(Op::Add, 3.5f), "+4");
  EXPECT_EQ(Sub::GetOperationText(Op::Substract, 3.f), "-3");
  EXPECT_EQ(Sub::GetOperationText(Op::Multiply, 2.f), "\u00D72");
  EXPECT_EQ(Sub::GetOperationText(Op::Divide, 2.f), "\u00F72");
  // None puts a NUL character where the symbol goes. The expected string is built with an explicit
  // length because a plain C string literal would end at that NUL. A value outside the enum gives
  // an empty text and an error in the log.
  EXPECT_EQ(Sub::GetOperationText(Op::None, 1.f), std::string(1, '\0') + "1");
  EXPECT_EQ(Sub::GetOperationText(static_cast<Op>(9), 1.f), "");
  EXPECT_TRUE(log.Contains("mathOperation: Invalid MathOperation: 9.", engine::LogLevel::Error));
}

TEST_F(MathGateSubTest, ArithmeticScalesByTheTypesEffectMultiplier) {
  // The multiplier is a percentage, so 20 gives the factor k = 0.2 used in the rows below. Add and
  // Substract scale the gate's number before applying it, Multiply and Divide scale the result,
  // and None returns k times the input: 0.2 x 10 = 2.
  configs().MathGatePowerEffectMultiplier = 20.f;
  struct Case {
    const char* type;
    Op op;
    float number, x, expected;
  } cases[] = {
      {"PowerMathGateType", Op::Add, 5, 10, 11},          // 0.2 x 5 + 10
      {"PowerMathGateType", Op::Substract, 5, 10, 9},
      {"PowerMathGateType", Op::Multiply, 5, 10, 10},     // 0.2 x 5 x 10
      {"PowerMathGateType", Op::Divide, 4, 10, 0.5f},     // 0.2 x 10 / 4
      {"PowerMathGateType", Op::None, 4, 10, 2},
      {"GenericMathGateType", Op::Add, 5, 10, 10},        // multiplier 0
      {"NoSuchType", Op::Add, 5, 10, 15},                 // no type: k = 1
      {"NoSuchType", Op::Divide, 4, 10, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << static_cast<int>(c.op));
    game::MathGateSub* sub = MakeSub({c.type, c.op, c.number});
    EXPECT_FLOAT_EQ(sub->ApplyOperation(c.x), c.expected);
  }
}

TEST_F(MathGateSubTest, TypesAreMadeByNameWithTheirTitlesAndTuning) {
  configs().MathGateRateEffectMultiplier = 25.f;
  struct Case {
    const char* name;
    const char* title;
    bool hasMaterial;
  } cases[] = {{"GenericMathGateType", "", false},
               {"PowerMathGateType", "Power", true},
               {"RangeMathGateType", "Range", true},
               {"RateMathGateType", "Rate", true}};
  // Registers the type names before the lookups by name below.
  game::RegisterMathGateTypes();
  // All three stats get a material, so a null BodyMaterial in the loop means the type itself has
  // none, not that its config entry was left empty.
  configs().MathGatePowerBodyMaterial = configs().MathGateRangeBodyMaterial = configs().MathGateRateBodyMaterial =
      engine::Material::Create(engine::ShaderKind::Lit);
  for (const Case& c : cases) {
    auto type = game::ReflectionUtilities::CreateInstanceFromTypeName<game::MathGateTypeBase>(c.name);
    ASSERT_NE(type, nullptr) << c.name;
    EXPECT_EQ(type->Title(), c.title);
    EXPECT_FALSE(type->HideOperation());
    EXPECT_EQ(type->BodyMaterial() != nullptr, c.hasMaterial) << c.name;
  }
  // The type hands back the raw config value, 25 and not 0.25; the division by 100 shows up in
  // ApplyOperation's results.
  EXPECT_FLOAT_EQ(game::RateMathGateType().EffectMultiplier(), 25.f);
  // "Power" is a title, not a type name, so the lookup yields null.
  EXPECT_EQ(game::ReflectionUtilities::CreateInstanceFromTypeName<game::MathGateTypeBase>("Power"), nullptr);

  // A sub gate with an unknown type has none: it keeps the plain look and the raw arithmetic.
  game::MathGateSub* untyped = MakeSub({"Power", Op::Add, 1.f});
  EXPECT_EQ(untyped->MathGateType(), nullptr);
  EXPECT_TRUE(untyped->simpleLayout->ActiveSelf());
  EXPECT_FALSE(untyped->titleLayout->ActiveSelf());
}

}  // namespace
