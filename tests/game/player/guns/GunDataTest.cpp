/*
 * Checks how a gun level turns into stats, a sword template and an icon, and how the sword made
 * from that template behaves. The fixture fills one collection with three swords and short
 * per-level tables. GetGunData reads those tables for a given level or, without an argument, for
 * the upgrade level kept in the preferences. That stored level is shared state: collections of the
 * same gun type use the same key. The last tests spawn a sword and step it through its deflection
 * count, its glide and its reveal.
 */
#include "game/player/guns/GunDataCollection.h"

#include <gtest/gtest.h>

#include "game/core/config/GameConfigs.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/guns/GunDataVisualInfo.h"
#include "tests/game/GameFixture.h"

namespace {

engine::Template<game::GunDataVisual> Sword(const std::string& name, int icon) {
  engine::Template<game::GunDataVisual> t{name, [name](engine::Scene& s, engine::SceneObject* parent) {
                                            return s.CreateObject(name, parent)->AddComponent<game::GunDataVisual>();
                                          }};
  // The icon travels in the template's data, so it can be read for a level without spawning the
  // sword.
  t.data = engine::TemplateData::Of(game::GunDataVisualInfo{engine::ui::SpriteId{icon}, game::Skills::None});
  return t;
}

class GunDataTest : public game_testing::TunedGameFixture {
 protected:
  GunDataTest() {
    collection.gunVisualTemplates = {Sword("sword 0", 10), Sword("sword 1", 11), Sword("sword 2", 12)};
    // The tables for power, rate, range and deflect count differ in length, and each is continued
    // on its own; the last argument is the start index.
    collection.Initialize(game::GunType::Main, {10.f, 20.f, 35.f}, {100.f}, {0.f, 500.f}, {3, 5}, 0);
  }
  game::GunDataCollection collection;
};

TEST_F(GunDataTest, LevelsReadTheTablesAndContinueThemPastTheEnd) {
  struct Case {
    int level;
    float power, rate, range;
    int deflect;
    const char* sword;
  };
  // Past its end a table goes on by its last step. Power at level 4 is 35 + 2 x 15 = 65, range is
  // 500 + 3 x 500 = 2000 and the deflect count is 5 + 3 x 2 = 11. Rate has one entry, hence no
  // step, and stays at 100. Swords are not continued: the last one is used again.
  const Case cases[] = {
      {0, 10.f, 100.f, 0.f, 3, "sword 0"},   {2, 35.f, 100.f, 1000.f, 7, "sword 2"},
      {4, 65.f, 100.f, 2000.f, 11, "sword 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const game::GunData d = collection.GetGunData(c.level);
    EXPECT_EQ(d.gunType, game::GunType::Main);
    EXPECT_EQ(d.levelIndex, c.level);
    EXPECT_FLOAT_EQ(d.power, c.power);
    EXPECT_FLOAT_EQ(d.rate, c.rate);
    EXPECT_FLOAT_EQ(d.range, c.range);
    EXPECT_EQ(d.deflectCount, c.deflect);
    EXPECT_EQ(d.gunDataVisualTemplate.name, c.sword);
  }
  EXPECT_EQ(collection.GetGunData(1).gunDataVisualIcon.index, 11);
  EXPECT_EQ(collection.MaxLevelIndex(), 2);
}

TEST_F(GunDataTest, DerivedValuesDivideByTheMaxPercentOnly) {
  auto& c = game::GameConfigs::Instance();
  c.GunStatMinPercent = 100.f;
  c.GunStatMaxPercent = 1000.f;
  c.GunMinPowerDamage = 2.f;
  c.GunMaxPowerDamage = 12.f;
  // Power is 250 / 1000 = 0.25 of the way from 2 to 12, so 4.5; taking the minimum percent of 100
  // off first would give about 3.67. The rate of 5000 is held at the top of its range and the
  // range of -10 at the bottom.
  const game::GunData d(game::GunType::Main, 0, {}, 250.f, 5000.f, -10.f, 1);
  EXPECT_FLOAT_EQ(d.powerDamage, 4.5f);
  EXPECT_FLOAT_EQ(d.rateProjectileCount, c.GunMaxRateProjectileCount);
  EXPECT_FLOAT_EQ(d.rangeDistance, c.GunMinRangeDistance);
}

TEST_F(GunDataTest, ANegativeLevelIsReportedAndInvalid) {
  const game::GunData d = collection.GetGunData(-1);
  EXPECT_TRUE(log.Contains("Unvalid gun data", engine::LogLevel::Error));
  // The bad level is kept in the result, so a caller can recognise it by its negative index.
  EXPECT_EQ(d.levelIndex, -1);
  EXPECT_FALSE(d.gunDataVisualTemplate);
  EXPECT_FALSE(d.gunDataVisualIcon);
  EXPECT_EQ(d.power + d.rate + d.range, 0.f);
  EXPECT_EQ(d.deflectCount, 0);
}

TEST_F(GunDataTest, TheUpgradeLevelLivesInTheStore) {
  EXPECT_EQ(collection.SavePrefKey(), "Main_UpgradeLevelIndex");
  std::vector<int> raised;
  auto sub = collection.OnUpgraded.Subscribe([&](game::GunDataCollection&, int level) { raised.push_back(level); });
  EXPECT_EQ(collection.UpgradeLevelIndex(), 0);
  collection.UpgradeCollectionLevel();
  collection.UpgradeCollectionLevel();
  EXPECT_EQ(prefs().GetInt("Main_UpgradeLevelIndex"), 2);
  EXPECT_EQ(collection.GetGunData().levelIndex, 2);
  EXPECT_FALSE(collection.CanBeUpgraded());
  // Level 2 is the highest index, so this call neither raises the event nor moves the level.
  collection.UpgradeCollectionLevel();  // at the top: nothing
  EXPECT_EQ(raised, (std::vector<int>{1, 2}));
  collection.DowngradeCollectionLevel();
  // 9 is cut to the highest index, 2. With the downgrade before it, this adds 1 and 2 to the
  // raised levels.
  collection.ForceSetUpgradeLevelIndex(9);
  EXPECT_EQ(raised, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(collection.UpgradedCount(), 2);

  // A stored level below the start index reads as the start index.
  game::GunDataCollection startsAtOne;
  startsAtOne.gunVisualTemplates = collection.gunVisualTemplates;
  // Same gun type, hence the same preference key as the fixture's collection, but starting at
  // index 1.
  startsAtOne.Initialize(game::GunType::Main, {1.f}, {1.f}, {1.f}, {1}, 1);
  prefs().SetInt("Main_UpgradeLevelIndex", 0);
  EXPECT_EQ(startsAtOne.UpgradeLevelIndex(), 1);
  // The level already reads as the start index, so there is nothing to go down to and the stored 0
  // is left alone.
  startsAtOne.DowngradeCollectionLevel();
  EXPECT_EQ(prefs().GetInt("Main_UpgradeLevelIndex"), 0);  // nothing written
}

TEST_F(GunDataTest, ManagerBuildsTheMainGunFromTheConfiguration) {
  auto& c = game::GameConfigs::Instance();
  // The manager copies these tables into its collection in Initialize, so they have to be set
  // before that call.
  c.MainGunPowerPercentPerLevel = {0.f, 80.f, 100.f};
  c.MainGunDeflectCountPerLevel = {3, 5, 7};
  auto* manager = scene.CreateObject("guns")->AddComponent<game::GunDataCollectionManager>();
  manager->mainGunDataCollection.gunVisualTemplates = collection.gunVisualTemplates;
  manager->Initialize();
  EXPECT_EQ(manager->GetGunCollection(game::GunType::Main), &manager->mainGunDataCollection);
  EXPECT_FLOAT_EQ(manager->GetGunData(game::GunType::Main, 1).power, 80.f);
  // Level 3 lies one past the table: 7 plus the last step of 2 gives 9.
  EXPECT_EQ(manager->GetGunData(game::GunType::Main, 3).deflectCount, 9);
  // Written straight to the store, and still seen by the next read: the level is looked up at the
  // time of the call.
  prefs().SetInt("Main_UpgradeLevelIndex", 2);
  EXPECT_EQ(manager->GetGunData(game::GunType::Main).levelIndex, 2);
  EXPECT_EQ(manager->GetGunCollection(game::GunType::None), nullptr);
  // A gun type without a collection gives the same invalid data, index -1, instead of failing on
  // the null collection.
  EXPECT_EQ(manager->GetGunData(game::GunType::None, 1).levelIndex, -1);
}

TEST_F(GunDataTest, SwordCountsDownExpiresOnceAndRefillsWhenPutAway) {
  auto* sword = Spawn(collection.gunVisualTemplates[0]);
  auto* badge = scene.CreateObject("badge", &sword->sceneObject());
  sword->badgeObject = badge;
  sword->badgeDeflectText = badge->AddComponent<engine::Text3D>();
  sword->Initialize(0, 3);
  EXPECT_EQ(sword->badgeDeflectText->text, "3");
  int expired = 0;
  auto sub = sword->OnGunExpired.Subscribe([&](game::GunDataVisual&) { ++expired; });
  sword->SetActiveState(true);
  // The badge is hidden while the sword is in use and comes back once it is put away.
  EXPECT_FALSE(badge->ActiveSelf());
  sword->DecreaseDeflectCount(2);
  // 3 - 2 leaves 1, and taking 2 more stops at 0 instead of going to -1. The expiry event is
  // raised on reaching 0.
  sword->DecreaseDeflectCount(2);  // 1 left, two deflections
  EXPECT_EQ(sword->RemainingDeflectCount(), 0);
  EXPECT_EQ(expired, 1);
  sword->SetActiveState(false);
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_EQ(sword->RemainingDeflectCount(), 3);
}

TEST_F(GunDataTest, SwordGlidesToItsTargetAndPopsIn) {
  game::GameConfigs::Instance().SwordLerpSpeed = 6.f;
  auto* sword = Spawn(collection.gunVisualTemplates[0]);
  sword->Initialize(0, 3);
  sword->SetTargetWorldPosition(engine::vec3(0.f, 0.f, 10.f), false);
  // The fraction covered is speed x time: 6 x 0.1 = 0.6 of the 10 units. In the next step 6 x 0.5
  // = 3 would overshoot without the clamp.
  Step(1, 0.1f);
  EXPECT_NEAR(sword->transform().Position().z, 6.f, 1e-4f);
  Step(1, 0.5f);  // the fraction is clamped to 1
  EXPECT_NEAR(sword->transform().Position().z, 10.f, 1e-4f);
  // With true the sword jumps to the target at once, with no frame in between.
  sword->SetTargetWorldPosition(engine::vec3(1.f), true);
  EXPECT_EQ(sword->transform().Position(), engine::vec3(1.f));

  sword->PlayRevealScaleTweener(2.f);
  // The scale drops to zero within the call itself, so the sword is not seen at full size before
  // the tween's first frame.
  EXPECT_EQ(sword->transform().LocalScale(), engine::vec3(0.f));
  Step(30);
  EXPECT_NEAR(sword->transform().LocalScale().x, 2.f, 1e-4f);
}

}  // namespace
