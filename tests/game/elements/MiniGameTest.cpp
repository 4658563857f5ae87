// The mini-game framework on its own: experience levels and the gate's texts, the gate's bar and
// fade, the items' values and collection, the item manager's distance updates, the belt's motion
// and scrolling, and the station's consumption.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/elements/ConveyorBelt.h"
#include "game/elements/ItemConsumeStation.h"
#include "game/elements/MiniGameBase.h"
#include "game/elements/MiniGameEntryGate.h"
#include "game/elements/MiniGameItemManager.h"
#include "game/elements/SampleMiniGame.h"
#include "game/elements/SampleMiniGameItem.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::vec3;
using game::MiniGameBase;

// One frame at 60 a second, so 15 steps are 0.25 s and 30 are 0.5 s.
constexpr float kStep = 1.f / 60.f;

// Counts the hook calls a sample item cannot show.
class CountingItem final : public game::MiniGameItemBase {
 public:
  // Receives the value as a share of the maximum: 2.5 of 10 arrives as 0.25.
  std::vector<float> progressCalls;

 protected:
  void OnInitialize() override {}
  void OnProgressChanged(float progress) override { progressCalls.push_back(progress); }
};

// Wires the gate, station, belt and mini game together by hand instead of loading a level. Tests
// that need just items or their manager leave Build out.
class MiniGameTest : public game_testing::TunedGameFixture {
 protected:
  MiniGameTest() {
    configs().ConveyorBeltSlideSpeed = 20.f;
    configs().MiniGameMaxLevel = 3;
    configs().MiniGameLevelXPs = {10, 25};  // continues 40, 55, ...
  }
  static game::GameConfigs& configs() { return game::GameConfigs::Instance(); }

  // A gate with its panel, a station with its belt at (3, 0.5, 20) facing +z, and the mini game.
  void Build() {
    auto* gateObject = scene.CreateObject("Gate");
    gate = gateObject->AddComponent<game::MiniGameEntryGate>();
    gate->canvasRectTransform = gateObject->AddComponent<engine::ui::UIRect>();
    gate->canvasRectTransform->sizeDelta = {400.f, 130.f};
    gate->canvasGroup = gateObject->AddComponent<engine::ui::UIGroup>();
    gate->levelText = scene.CreateObject("Level", gateObject)->AddComponent<engine::ui::Text>();
    gate->progressBarImage = scene.CreateObject("Bar", gateObject)->AddComponent<engine::ui::Image>();
    gate->projectileBlockerBox = gateObject->AddComponent<engine::BoxCollider>();
    gate->projectileBlockerBox->isTrigger = true;
    // Thirty frames of kStep, which the fade test relies on when it looks halfway through and
    // again past the end.
    gate->fadeOutDuration = 0.5f;

    auto* stationObject = scene.CreateObject("Station");
    station = stationObject->AddComponent<game::ItemConsumeStation>();
    auto* point = scene.CreateObject("ConsumePoint", stationObject);
    // Beyond the belt's delivery end at z = 20, so a delivered item still has 2 m to travel while
    // it is swallowed.
    point->transform().SetPosition(vec3(3.f, 1.f, 22.f));
    station->consumePoint = &point->transform();
    auto* beltObject = scene.CreateObject("Belt", stationObject);
    beltObject->transform().SetPosition(vec3(3.f, 0.5f, 20.f));
    belt = beltObject->AddComponent<game::ConveyorBelt>();
    // One metre long to begin with. Point 0 stays at the belt's origin, where items are delivered,
    // and Prepare moves point 1 back along -z to give the belt its length.
    belt->beltSpline = beltObject->AddComponent<engine::Spline>(
        std::vector<engine::SplinePoint>{{vec3(0.f), 1.f}, {vec3(0.f, 0.f, -1.f), 1.f}}, engine::SplineType::Linear);
    belt->beltSplineMesh = beltObject->AddComponent<engine::SplineMesh>();
    belt->beltSplineMesh->kind = engine::SplineMesh::Kind::Belt;
    belt->beltSplineMesh->SetSpline(belt->beltSpline);
    belt->beltMesh = beltObject->AddComponent<engine::MeshRenderer>();
    surface = engine::Material::Create(engine::ShaderKind::Lit);
    // Not a plain 1 by 1 tiling, so a test can see that the belt keeps x and rewrites y on its own
    // copy while this material stays as it is.
    surface->SetTextureScale(game::ShaderPropertyID::_DoubleColorMap, {2.f, 1.f});
    rails = engine::Material::Create(engine::ShaderKind::Lit);
    belt->beltMesh->SetSharedMaterials({surface, rails});
    station->conveyorBelt = belt;

    miniGame = scene.CreateObject("MiniGame")->AddComponent<game::SampleMiniGame>();
    miniGame->entryGate = gate;
    miniGame->itemConsumeStation = station;
  }

  // An item at road distance `distance`, world (x, 0, z), with its progress text.
  template <typename Item = game::SampleMiniGameItem>
  Item* AddItem(engine::SceneObject* parent, float distance, vec3 position = vec3(0.f)) {
    auto* object = scene.CreateObject("Item", parent);
    object->transform().SetPosition(position);
    auto* item = object->AddComponent<Item>();
    // The road distance decides when the manager collects the item, while the world position
    // decides where its hop to the belt begins. The two are independent here.
    object->AddComponent<game::RunnerLevelObjectTransform>()->roadDistance = distance;
    item->progressText = scene.CreateObject("Text", object)->AddComponent<engine::Text3D>();
    return item;
  }

  std::string GateText() const { return gate->levelText->GetText(); }
  // Sounds are counted through the log, where each matching line adds one. Nothing clears the log
  // between calls, so the count is a running total.
  std::size_t HitSounds() const {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.text.find("ProjectileHit requested") != std::string::npos;
    return n;
  }

  game::MiniGameEntryGate* gate = nullptr;
  game::ItemConsumeStation* station = nullptr;
  game::ConveyorBelt* belt = nullptr;
  game::SampleMiniGame* miniGame = nullptr;
  // The materials handed to the belt, kept to prove that it works on copies and leaves these
  // alone.
  std::shared_ptr<engine::Material> surface, rails;
};

// Levels start at 1 and rise with each threshold reached, and the fill is the share of the current
// step: 15 is 5 into the 15 between 10 and 25, so level 2 and a third. The maximum limits how many
// thresholds count, so with a maximum of 2 both can be passed and level 3 is reached.
TEST(MiniGameLevels, ExperienceGivesTheLevelAndTheFillWithinIt) {
  const std::vector<int> thresholds{10, 25};  // continues 40, 55, ...
  struct Case {
    int xp, maxLevel, level;
    float fill;
  } cases[] = {
      {0, 10, 1, 0.f},  {5, 10, 1, 0.5f},        {15, 10, 2, 1.f / 3.f},
      {25, 10, 3, 0.f}, {47, 10, 4, 7.f / 15.f},  // past the table the thresholds go on by the last step
      {30, 2, 3, 1.f},                            // every threshold up to the maximum reached: one past it, full
      {9, 2, 1, 0.9f},  {100, 0, 1, 0.f},         // no levels at all
  };
  for (const Case& c : cases) {
    const MiniGameBase::LevelProgress p = MiniGameBase::LevelFromExperience(c.xp, c.maxLevel, thresholds);
    EXPECT_EQ(p.level, c.level) << c.xp << " xp, max " << c.maxLevel;
    EXPECT_NEAR(p.fill, c.fill, 1e-6f) << c.xp << " xp, max " << c.maxLevel;
  }
}

TEST_F(MiniGameTest, TheGateShowsTheLevelUntilTheMaximumThenReadsMaxAndTakesNoMoreExperience) {
  Build();
  miniGame->Initialize();
  EXPECT_TRUE(miniGame->IsInitialized());
  // The mini game passes initialization on to its gate, its station and, through the station, the
  // belt, so the tests call it just once.
  EXPECT_TRUE(gate->IsInitialized() && station->IsInitialized() && belt->IsInitialized());
  EXPECT_EQ(miniGame->Level(), 1);
  EXPECT_EQ(GateText(), "Level - 1");
  EXPECT_EQ(gate->FillTarget(), 0.f);
  // The blocker is the panel's size, standing on its bottom edge.
  EXPECT_EQ(gate->projectileBlockerBox->size, vec3(400.f, 130.f, 0.15f));
  EXPECT_EQ(gate->projectileBlockerBox->center, vec3(0.f, 65.f, 0.f));

  miniGame->DebugTryIncrementMiniGameXP(15);
  EXPECT_EQ(miniGame->Level(), 2);
  EXPECT_EQ(GateText(), "Level - 2");
  EXPECT_FLOAT_EQ(gate->FillTarget(), 1.f / 3.f);

  miniGame->DebugTryIncrementMiniGameXP(15);  // 30: level 3 of at most 3
  EXPECT_EQ(miniGame->Level(), 3);
  EXPECT_EQ(GateText(), "MAX");
  miniGame->DebugTryIncrementMiniGameXP(100);
  // Experience offered at the maximum is refused whole, not cut to fit, so it stays at the 30 that
  // reached the last level.
  EXPECT_EQ(miniGame->Experience(), 30);
  EXPECT_EQ(miniGame->Level(), 3);
}

TEST_F(MiniGameTest, TheBarEasesUpToItsTargetDropsAtOnceAndTheGateFadesAway) {
  Build();
  miniGame->Initialize();
  Step(1, kStep);
  miniGame->DebugTryIncrementMiniGameXP(5);  // half of the first level
  Step(1, kStep);
  const float first = gate->progressBarImage->FillAmount();
  // A frame closes 10 × 1/60 of the gap that is left, so the first step toward 0.5 moves about
  // 0.083 and later ones move less.
  EXPECT_NEAR(first, 0.5f * 10.f * kStep, 1e-4f);  // a tenth of a second's worth of 10 a second
  Step(120, kStep);
  EXPECT_NEAR(gate->progressBarImage->FillAmount(), 0.5f, 1e-3f);
  // A target below the current fill is taken in a single frame, without easing.
  gate->UpdateProgressBarImageFillAmount(0.2f);
  Step(1, kStep);
  EXPECT_FLOAT_EQ(gate->progressBarImage->FillAmount(), 0.2f);
  // Out-of-range targets are clamped, so 7 becomes a full bar.
  gate->UpdateProgressBarImageFillAmount(7.f);
  EXPECT_EQ(gate->FillTarget(), 1.f);

  // The gate's object is destroyed when the fade ends, and this reference then turns false, which
  // a raw pointer could not show.
  engine::Ref<game::MiniGameEntryGate> ref(gate);
  miniGame->HideEntryGate();
  // Halfway through the 0.5 s fade. Cubic out leaves 0.5³ = 0.125 of the alpha, well under the
  // half that a linear fade would leave.
  Step(15, kStep);
  ASSERT_TRUE(ref);
  EXPECT_LT(gate->canvasGroup->Alpha(), 0.5f);  // cubic out: most of the fade comes early
  EXPECT_GT(gate->canvasGroup->Alpha(), 0.f);
  Step(20, kStep);
  EXPECT_FALSE(ref);
  // Experience after the gate is gone still counts, and touches nothing.
  miniGame->DebugTryIncrementMiniGameXP(10);
  // 5 from before and 10 now make 15, past the first threshold of 10.
  EXPECT_EQ(miniGame->Level(), 2);
}

TEST_F(MiniGameTest, AnItemGathersUpToItsMaximumWithASoundPerStepThenIgnoresMore) {
  auto* item = AddItem<CountingItem>(nullptr, 0.f);
  item->Initialize(10.f);
  EXPECT_EQ(item->progressText->text, "0");
  item->IncreaseProgress(2.5f);
  EXPECT_EQ(item->ValueAsInt(), 2);  // a half goes to the even neighbour
  EXPECT_EQ(item->progressText->text, "2");
  item->IncreaseProgress(1.f);
  EXPECT_EQ(item->progressText->text, "4");  // 3.5 up to 4
  // 3.5 + 100 is cut to the maximum of 10, and the hook receives 1 rather than the uncut share.
  item->IncreaseProgress(100.f);
  EXPECT_EQ(item->Value(), 10.f);
  EXPECT_TRUE(item->IsReachedMaxValue());
  EXPECT_EQ(HitSounds(), 3u);
  EXPECT_EQ(item->progressCalls, (std::vector<float>{0.25f, 0.35f, 1.f}));

  item->IncreaseProgress(1.f);  // full: nothing, not even the sound
  EXPECT_EQ(HitSounds(), 3u);
  EXPECT_EQ(item->progressCalls.size(), 3u);

  // Setting the value is quiet and works on a collected item.
  item->SetAsCollected();
  item->SetProgress(4.f);
  EXPECT_EQ(item->Value(), 4.f);
  // The value is 4 of 10, so there is room for more: it is being collected, not being full, that
  // turns the increase away.
  item->IncreaseProgress(1.f);
  EXPECT_EQ(item->Value(), 4.f);
  EXPECT_EQ(HitSounds(), 3u);
}

TEST_F(MiniGameTest, ACollectedItemsTextFadesOutAndSwitchesOff) {
  auto* item = AddItem(nullptr, 0.f);
  item->Initialize(10.f);
  item->SetAsCollected();
  EXPECT_TRUE(item->IsCollected());
  // 0.1 s in, the text is partly faded. Eight more frames bring it to about 0.23 s, when it is
  // gone and its object is switched off.
  Step(6, kStep);
  EXPECT_GT(item->progressText->color.a, 0.f);
  EXPECT_LT(item->progressText->color.a, 1.f);
  Step(8, kStep);
  EXPECT_FALSE(item->progressText->sceneObject().ActiveSelf());
}

TEST_F(MiniGameTest, TheManagerCollectsItemsBehindTheRunnerFromTheLastListedToTheFirst) {
  configs().MiniGameItemBaseMaxValue = 42.f;
  for (bool discard : {false, true}) {
    auto* managerObject = scene.CreateObject("Items");
    auto* manager = managerObject->AddComponent<game::MiniGameItemManager>();
    manager->discardMiniGameItemOnCollect = discard;
    std::vector<game::MiniGameItemBase*> made{AddItem(managerObject, 5.f), AddItem(managerObject, 10.f),
                                              AddItem(managerObject, 15.f)};
    // A child without an item component, which the manager has to leave out of its list.
    scene.CreateObject("NotAnItem", managerObject);
    manager->Initialize(nullptr);
    ASSERT_EQ(manager->MiniGameItems, made);
    EXPECT_EQ(made[0]->MaxValue(), 42.f);

    std::vector<game::MiniGameItemBase*> collected;
    auto sub = manager->OnMiniGameItemCollected.Subscribe([&](game::MiniGameItemBase& i) { collected.push_back(&i); });
    // The item at exactly 10 counts as behind the runner, so both it and the one at 5 are
    // collected in one update.
    manager->MainPlayerDistanceUpdated(10.f);
    // The order is last to first. In a backward walk, removing an entry does not shift those still
    // to be visited, so the result is the same with and without discarding.
    EXPECT_EQ(collected, (std::vector<game::MiniGameItemBase*>{made[1], made[0]})) << "discard " << discard;
    manager->MainPlayerDistanceUpdated(12.f);  // each only once
    EXPECT_EQ(collected.size(), 2u);
    // Discarding takes collected items off the list, leaving the one at 15. Without it, all three
    // stay listed and their collected flag keeps them from being reported again.
    EXPECT_EQ(manager->MiniGameItems.size(), discard ? 1u : 3u);
    EXPECT_FALSE(made[2]->IsCollected());
    scene.Destroy(managerObject);
    Step(1, kStep);
  }
}

TEST_F(MiniGameTest, TheBeltHasItsOwnScrollingMaterialsAndTakesItsLengthBehindItself) {
  Build();
  miniGame->Initialize();
  const auto& own = belt->beltMesh->SharedMaterials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], surface);
  EXPECT_NE(own[1], rails);
  EXPECT_EQ(own[0], belt->SlidingMaterials()[0]);

  // The affected stretch runs from 4 to 20, which sets the belt's length of 16 m. The play area is
  // what remains up to 26, so 6 m.
  miniGame->Prepare(4.f, 20.f, 26.f);
  EXPECT_EQ(miniGame->AffectedStartDistance(), 4.f);
  EXPECT_EQ(miniGame->AffectedEndDistance(), 20.f);
  EXPECT_EQ(miniGame->GamePlayAreaTotalLength(), 6.f);
  // The end of the range is inclusive.
  EXPECT_TRUE(miniGame->IsDistanceWithinAffectedRange(20.f));
  EXPECT_FALSE(miniGame->IsDistanceWithinAffectedRange(20.5f));
  // The belt's origin stays at z = 20 and its far end goes 16 m back, to z = 4.
  const vec3 end = belt->beltSpline->GetPointPosition(1, engine::Space::World);
  EXPECT_NEAR(glm::distance(end, vec3(3.f, 0.5f, 4.f)), 0.f, 1e-4f);
  EXPECT_NEAR(belt->beltSpline->Length(), 16.f, 1e-3f);
  EXPECT_FALSE(belt->beltSplineMesh->Mesh().positions.empty());
  using game::ShaderPropertyID;
  EXPECT_EQ(own[0]->GetTextureScale(ShaderPropertyID::_DoubleColorMap), glm::vec2(2.f, 2.f));  // 16 m of 8 m repeats
  EXPECT_EQ(own[1]->GetTextureScale(ShaderPropertyID::_DoubleColorMap), glm::vec2(2.f, 0.125f));
  EXPECT_EQ(own[1]->GetTextureOffset(ShaderPropertyID::_DoubleColorMap), glm::vec2(0.f, -0.125f));
  EXPECT_EQ(surface->GetTextureScale(ShaderPropertyID::_DoubleColorMap), glm::vec2(2.f, 1.f));  // untouched

  // 20 m/s over 8 m repeats: 2.5 repeats a second, kept within [0, 1).
  Step(6, 0.1f);
  const float y0 = own[0]->GetTextureOffset(ShaderPropertyID::_DoubleColorMap).y;
  const float y1 = own[1]->GetTextureOffset(ShaderPropertyID::_DoubleColorMap).y;
  EXPECT_NEAR(y0, 0.5f, 1e-4f);  // -1.5 wrapped
  // The rails start from their own offset of -0.125. Adding 2 before fmod keeps the sum positive,
  // because fmod keeps the sign of its input: 0.375 rather than -0.625.
  EXPECT_NEAR(y1, std::fmod(-0.125f - 1.5f + 2.f, 1.f), 1e-4f);
}

TEST_F(MiniGameTest, ACollectedItemHopsOntoTheBeltAndRidesToItsEndAtTheSlideSpeed) {
  Build();
  miniGame->Initialize();
  auto* item = AddItem(nullptr, 0.f, vec3(0.f, 0.f, 0.f));
  item->Initialize(10.f);
  int arrived = 0;
  vec3 arrivedAt{0.f};
  auto sub = belt->OnMiniGameItemTransportationCompleted.Subscribe([&](game::MiniGameItemBase& i) {
    EXPECT_EQ(&i, item);
    // Noted at the moment of the report, because the station then moves the item on to its consume
    // point.
    arrivedAt = i.transform().Position();
    ++arrived;
  });
  station->PushMiniGameItemToConveyorBelt(*item);
  Step(15, kStep);  // 0.25 s: at the top of the hop, halfway over
  EXPECT_NEAR(item->transform().Position().y, 2.5f, 1e-3f);
  EXPECT_NEAR(item->transform().Position().z, 5.f, 1e-3f);  // 20 m at 20 m/s: linear
  Step(15, kStep);                                          // 0.5 s: over the belt, landed back
  EXPECT_NEAR(item->transform().Position().x, 3.f, 1e-4f);
  // The hop ends at the height it started from, 0, and not at the belt's 0.5.
  EXPECT_NEAR(item->transform().Position().y, 0.f, 1e-3f);
  EXPECT_EQ(arrived, 0);
  // The 20 m ride takes 1 s, or 60 frames. This makes 61, so rounding in the summed steps cannot
  // leave the item just short.
  Step(31, kStep);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(glm::distance(arrivedAt, vec3(3.f, 0.f, 20.f)), 0.f, 1e-3f);
}

TEST_F(MiniGameTest, TheStationReportsADeliveredItemAtOnceThenSwallowsItAndItsValueIsExperience) {
  Build();
  miniGame->Initialize();
  miniGame->Prepare(0.f, 20.f, 20.f);
  // One metre from the delivery end, a ride of 0.05 s, so the 0.5 s hop decides when the item
  // counts as delivered.
  auto* item = AddItem(nullptr, 0.f, vec3(3.f, 0.5f, 19.f));
  item->Initialize(100.f);
  item->SetProgress(12.f);
  std::vector<game::MiniGameItemBase*> consumed;
  auto sub = station->OnMiniGameItemConsumed.Subscribe([&](game::MiniGameItemBase& i) { consumed.push_back(&i); });
  station->PushMiniGameItemToConveyorBelt(*item);
  Step(31, kStep);  // the hop is the longest part: 0.5 s
  ASSERT_EQ(consumed.size(), 1u);
  // The item's value of 12 is credited with the report, before the swallow ends, and passes the
  // first threshold of 10.
  EXPECT_EQ(miniGame->Experience(), 12);
  EXPECT_EQ(miniGame->Level(), 2);
  EXPECT_GT(item->transform().LocalScale().x, 0.5f);  // the swallow has only begun
  Step(13, kStep);
  EXPECT_NEAR(glm::distance(item->transform().Position(), vec3(3.f, 1.f, 22.f)), 0.f, 1e-3f);
  // The item shrinks to a thousandth of its size, not to zero, by the time it reaches the consume
  // point.
  EXPECT_NEAR(item->transform().LocalScale().x, 0.001f, 1e-5f);
}

TEST_F(MiniGameTest, ABeltDestroyedWithItemsOnItReportsNothing) {
  Build();
  miniGame->Initialize();
  auto* item = AddItem(nullptr, 0.f, vec3(0.f));
  item->Initialize(10.f);
  int arrived = 0;
  auto sub = station->OnMiniGameItemConsumed.Subscribe([&](game::MiniGameItemBase&) { ++arrived; });
  station->PushMiniGameItemToConveyorBelt(*item);
  // Still in its hop, with most of the 1 s ride ahead.
  Step(5, kStep);
  // The belt is a child of the station and goes with it. The 120 frames that follow are twice the
  // length of the ride, so a movement left running would have arrived and given experience.
  scene.Destroy(&station->sceneObject());
  Step(120, kStep);
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(miniGame->Experience(), 0);
}

}  // namespace
