#include "game/gates/MathGate.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/gates/MathGateLayerObject.h"
#include "game/gates/MathGateLayerObjectContainer.h"
#include "game/gates/MathGateManager.h"
#include "game/gates/MathGateSubLayered.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/gates/GateTestSupport.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace gate_testing;
using engine::vec3;

namespace {

class MathGateTest : public GateTest {
 protected:
  game_testing::SoundRecorder sounds{scene};
};

TEST_F(MathGateTest, SubGatesSitSideBySideAndThePositionPicksOne) {
  // Three sub gates of width 4 have their centres at local x -4, 0 and 4, so the borders between
  // them lie at -2 and 2. The gate stands at x 3, which the lookup has to take off the world
  // position.
  game::MathGate* gate = MakeGate({{}, {}, {}}, 4.f, vec3(3.f, 0.f, 20.f));
  EXPECT_FLOAT_EQ(gate->TotalWidth(), 12.f);
  ASSERT_EQ(gate->MathGateSubs.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(gate->MathGateSubs[static_cast<std::size_t>(i)]->transform().LocalPosition().x, -4.f + 4.f * i);
  // The cases lie just either side of both borders and also beyond the outer edges at -6 and 6: a
  // position off the gate goes to the nearest end sub gate, not to none.
  struct Case {
    float localX;
    int index;
  } cases[] = {{-9.f, 0}, {-6.f, 0}, {-2.1f, 0}, {-1.9f, 1}, {1.9f, 1}, {2.1f, 2}, {6.f, 2}, {9.f, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(gate->GetMathGateSubForPosition(vec3(3.f + c.localX, 1.f, 20.f)),
              gate->MathGateSubs[static_cast<std::size_t>(c.index)])
        << c.localX;
  // Turned with the road, the pick follows the gate's own x axis.
  gate->transform().SetRotation(engine::Euler(0.f, 90.f, 0.f));
  // A yaw of 90 degrees turns local +x to world -z, so 5 units further along z is local x -5,
  // which is left of the border at -2 and gives index 0.
  EXPECT_EQ(gate->GetMathGateSubForPosition(vec3(3.f, 1.f, 20.f + 5.f)), gate->MathGateSubs[0]);
  // One sub gate takes every position.
  game::MathGate* single = MakeGate({{}});
  EXPECT_EQ(single->GetMathGateSubForPosition(vec3(100.f, 0.f, 0.f)), single->MathGateSubs[0]);
  // The trigger spans the whole gate.
  EXPECT_EQ(gate->BoxTrigger()->size, vec3(12.f, 3.2f, 0.1f));
  // The centre height is half of 3.2, so the trigger's lower face is level with the gate's origin.
  EXPECT_EQ(gate->BoxTrigger()->center, vec3(0.f, 1.6f, 0.f));
}

// The real projectile and collision world: a deflected shot crossing the gate raises the number of
// the sub gate it goes through; one on its way to the player is stopped without effect; once the
// gate is passed, its trigger is off and shots fly through it.
TEST_F(MathGateTest, DeflectedShotsRaiseTheSubGateTheyCrossUntilTheGateIsPassed) {
  game::MathGate* gate = MakeGate({{"PowerMathGateType", Op::Add, 5.f}, {"RateMathGateType", Op::Substract, 4.f}},
                                  4.f, vec3(0.f, 0.f, 10.f));
  int increased = 0, consumed = 0;
  auto a = gate->OnGateValueIncreased.Subscribe([&](game::MathGate&, vec3 at, vec3 hit) {
    ++increased;
    EXPECT_EQ(at, vec3(0.f, 0.f, 10.f));
    EXPECT_GT(hit.z, 9.9f);
  });
  auto b = gate->OnConsumed.Subscribe([&](game::MathGate&) { ++consumed; });
  Step();

  engine::Ref<game::Projectile> left =
      weapon_testing::LaunchProjectile(vec3(-2.f, 1.f, 0.f), vec3(0.f, 0.f, 1.f), 30.f, 50.f, true, 10.f);
  engine::Ref<game::Projectile> right =
      weapon_testing::LaunchProjectile(vec3(2.f, 1.f, 0.f), vec3(0.f, 0.f, 1.f), 30.f, 50.f, true, 6.f);
  engine::Ref<game::Projectile> incoming =
      weapon_testing::LaunchProjectile(vec3(-2.f, 1.f, 20.f), vec3(0.f, 0.f, -1.f), 30.f, 50.f, false, 10.f);
  Step(40);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_FALSE(incoming);
  EXPECT_EQ(increased, 2);
  EXPECT_FLOAT_EQ(gate->MathGateSubs[0]->OperationNumber, 15.f);
  EXPECT_EQ(gate->MathGateSubs[1]->Operation, Op::Add);  // -4 hit for 6
  EXPECT_FLOAT_EQ(gate->MathGateSubs[1]->OperationNumber, 2.f);
  // Both hits landed in one frame, where one sound stands for both.
  EXPECT_GE(sounds.Playing(game::SoundID::ProjectileHit), 1);
  EXPECT_EQ(sounds.Playing(game::SoundID::HitGate), 0);

  gate->ConsumeMathGateSub(*gate->MathGateSubs[0]);
  EXPECT_EQ(sounds.Playing(game::SoundID::HitGate), 1);
  EXPECT_TRUE(gate->IsConsumed());
  EXPECT_EQ(consumed, 1);
  EXPECT_FALSE(gate->BoxTrigger()->Enabled());
  EXPECT_FALSE(gate->MathGateSubs[0]->spriteRenderer->Enabled());
  EXPECT_FALSE(gate->MathGateSubs[0]->titleLayout->ActiveSelf());
  EXPECT_TRUE(gate->MathGateSubs[0]->positiveFeedbackParticle->IsPlaying());
  Step();
  engine::Ref<game::Projectile> late =
      weapon_testing::LaunchProjectile(vec3(-2.f, 1.f, 0.f), vec3(0.f, 0.f, 1.f), 30.f, 50.f, true, 10.f);
  Step(25);
  EXPECT_GT(late->transform().Position().z, 11.f);  // flew through
  Step(30);
  EXPECT_FLOAT_EQ(gate->MathGateSubs[0]->OperationNumber, 15.f);
  EXPECT_EQ(increased, 2);
  EXPECT_EQ(consumed, 1);
}

TEST_F(MathGateTest, ALayeredSubGateLosesLayersFirstAndOnlyTheOverflowReachesItsNumber) {
  configs().MathGateLayeredMaxHealth = 100.f;
  game::MathGate* gate = MakeGate({{"PowerMathGateType", Op::Add, 5.f, false, 5}});
  auto* sub = dynamic_cast<game::MathGateSubLayered*>(gate->MathGateSubs[0]);
  ASSERT_NE(sub, nullptr);
  game::MathGateLayerObjectContainer* layers = sub->ActiveLayerObjectContainer();
  ASSERT_NE(layers, nullptr);
  EXPECT_FLOAT_EQ(layers->HealthPerLayer(), 20.f);
  EXPECT_EQ(layers->CurrentActiveLayerCount(), 5);
  for (auto* layer : layers->mathGateLayerObjects) {
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_EQ(layer->rbs.size(), 6u);
    for (auto* body : layer->rbs) EXPECT_TRUE(body->IsKinematic());
  }

  auto* fill = sub->fillImage->GetComponent<engine::ui::UIRect>();
  const float barStart = fill->anchoredPosition.x, barLength = fill->sizeDelta.x;
  ASSERT_GT(barLength, 0.f);
  gate->IncreaseGateValue(vec3(0.f, 1.f, 0.f), 30.f);
  EXPECT_FLOAT_EQ(sub->CurrentHealth(), 70.f);
  EXPECT_EQ(layers->CurrentActiveLayerCount(), 4);
  EXPECT_FLOAT_EQ(sub->OperationNumber, 5.f);
  // A layer that falls is heard over the gate's hit sound, and its haptic runs.
  EXPECT_EQ(haptics().CountOf(game_testing::SoundRecorder::kLayeredGateBreakHaptic), 1u);
  EXPECT_EQ(sounds.Playing(game::SoundID::LayeredGateBreak), 1);
  EXPECT_EQ(sounds.Playing(game::SoundID::ProjectileHit), 1);
  // A hit that fells no layer runs the haptic only.
  gate->IncreaseGateValue(vec3(0.f, 1.f, 0.f), 5.f);
  EXPECT_EQ(layers->CurrentActiveLayerCount(), 4);
  EXPECT_EQ(haptics().CountOf(game_testing::SoundRecorder::kLayeredGateBreakHaptic), 2u);
  EXPECT_EQ(sounds.Playing(game::SoundID::LayeredGateBreak), 1);

  // The lowest layer broke: its fragments are loose debris now.
  game::MathGateLayerObject* broken = layers->mathGateLayerObjects[0];
  EXPECT_TRUE(broken->IsDemolished());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(layers->mathGateLayerObjects[static_cast<std::size_t>(i)]->IsDemolished());
  ASSERT_FALSE(broken->rbs.empty());
  engine::RigidBody* fragment = broken->rbs[0];
  EXPECT_FALSE(fragment->IsKinematic());
  const vec3 before = fragment->transform().Position();
  Step(30);
  EXPECT_GT(glm::distance(fragment->transform().Position(), before), 0.1f);
  // Meanwhile the health bar's fill slid out by the health lost.
  EXPECT_NEAR(fill->anchoredPosition.x, barStart - barLength * 0.35f, 1e-3f);
  engine::SceneObject& bar = fill->transform().Parent()->Parent()->sceneObject();
  EXPECT_TRUE(bar.ActiveSelf());

  gate->IncreaseGateValue(vec3(0.f, 1.f, 0.f), 80.f);
  EXPECT_FLOAT_EQ(sub->CurrentHealth(), 0.f);
  EXPECT_TRUE(layers->AllLayersRemoved());
  EXPECT_FLOAT_EQ(sub->OperationNumber, 20.f);  // 65 of the 80 took the layers
  // Emptied, the bar goes once its fill has slid all the way.
  Step(15);
  EXPECT_NEAR(fill->anchoredPosition.x, barStart - barLength, 1e-3f);
  EXPECT_FALSE(bar.ActiveSelf());
  // With the layers gone, every hit goes to the number.
  gate->IncreaseGateValue(vec3(0.f, 1.f, 0.f), 4.f);
  EXPECT_FLOAT_EQ(sub->OperationNumber, 24.f);

  // Broken pieces are cleared away five seconds after they fell.
  Step(6 * 60);
  EXPECT_EQ(broken->FragmentParent(), nullptr);
}

TEST_F(MathGateTest, LayerStartHealthIsCappedAndPartialStacksStartFromTheTop) {
  configs().MathGateLayeredMaxHealth = 100.f;
  // At 20 health per layer, 50 gives 2.5 and rounds up to 3 layers, while 250 is cut to the
  // maximum of 100 and gives 5.
  struct Case {
    float health;
    int intact;
  } cases[] = {{50.f, 3}, {20.f, 1}, {250.f, 5}, {0.f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // The last argument holds Initialize back, so that the health set below is what the layers
    // start from.
    game::MathGate* gate = MakeGate({{"PowerMathGateType", Op::Add, 1.f, false, 5}}, 4.f, vec3(0.f), false);
    auto* sub = dynamic_cast<game::MathGateSubLayered*>(gate->MathGateSubs[0]);
    sub->health = c.health;
    gate->Initialize();
    auto* layers = sub->ActiveLayerObjectContainer();
    EXPECT_EQ(layers->CurrentActiveLayerCount(), c.intact);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(layers->mathGateLayerObjects[static_cast<std::size_t>(i)]->IsVisible(), i >= 5 - c.intact) << i;
    if (c.health <= 0.f) {
      // Nothing to break: no bar, and hits go straight to the number.
      EXPECT_FALSE(sub->healthBar->sceneObject().ActiveSelf());
      gate->IncreaseGateValue(vec3(0.f), 3.f);
      EXPECT_FLOAT_EQ(sub->OperationNumber, 4.f);
    }
  }
}

TEST_F(MathGateTest, ApplyOperationAtAPositionCanConsumeWithoutMarkingTheGate) {
  game::MathGate* gate = MakeGate({{"NoType", Op::Add, 5.f}, {"NoType", Op::Multiply, 3.f}});
  EXPECT_FLOAT_EQ(gate->ApplyOperationForPosition(vec3(-2.f, 0.f, 0.f), 10.f, false), 15.f);
  // The second call starts again from 10, not from the 15 returned before: 10 x 3 = 30. Its true
  // flag consumes without setting the gate's consumed state, so the trigger is off while
  // IsConsumed stays false.
  EXPECT_FLOAT_EQ(gate->ApplyOperationForPosition(vec3(2.f, 0.f, 0.f), 10.f, true), 30.f);
  EXPECT_FALSE(gate->IsConsumed());
  EXPECT_FALSE(gate->BoxTrigger()->Enabled());
}

}  // namespace
