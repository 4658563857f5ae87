#include "game/player/ProjectileThrower.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/BulletToNumberConvertor.h"
#include "tests/game/GameFixture.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace weapon_testing;

namespace {

class ProjectileThrowerTest : public game_testing::TunedGameFixture {
 protected:
  game::ProjectileThrower* MakeThrower(engine::SceneObject* parent = nullptr) {
    auto* o = scene.CreateObject("turret", parent);
    auto* t = o->AddComponent<game::ProjectileThrower>();
    t->projectileTemplate = ProjectileTemplate();
    t->firePoint = engine::vec3(0.f, 1.f, 0.5f);
    t->Initialize(o->transform(), 10.f);
    return t;
  }
};

TEST_F(ProjectileThrowerTest, FiresAtItsRateAndNeverTwiceInOneFrame) {
  game_testing::SoundRecorder sounds(scene);
  auto* thrower = MakeThrower();
  thrower->Stats().Rate.SetBasePercent(game::GameConfigs::Instance().GunStatMaxPercent);
  ASSERT_FLOAT_EQ(thrower->Stats().Rate.FinalValue(), 2.f);
  std::vector<double> shots;
  auto sub = thrower->OnShoot.Subscribe([&] { shots.push_back(engine::Time::GameTime()); });
  Step(8, 0.125f);
  EXPECT_TRUE(shots.empty());  // not active yet
  thrower->SetActiveState(true);
  const std::uint64_t playsBefore = engine::AudioDevice::Get().PlayCount();
  Step(16, 0.125f);
  // The clock has long passed 1 / rate, so the first frame active fires.
  EXPECT_EQ(shots, (std::vector<double>{1.125, 1.625, 2.125, 2.625}));
  EXPECT_EQ(engine::AudioDevice::Get().PlayCount() - playsBefore, 4u);  // every shot is heard
  EXPECT_GE(sounds.Playing(game::SoundID::Shoot), 1);
  shots.clear();
  Step(3, 2.f);  // long frames: still one shot each
  EXPECT_EQ(shots.size(), 3u);
}

// A busy thrower makes its projectiles in batches, never one in every frame: the pool is sized for
// the rate when firing starts (1.5 x rate x range / speed, here 45), and when maxCapacity caps that
// below what the rate keeps in the air, each shot that finds none waiting grows it by half
// (10, 15, 22, 33).
TEST_F(ProjectileThrowerTest, ABusyThrowerMakesItsProjectilesInBatches) {
  struct Case {
    int maxCapacity;
    std::size_t sizedFor;  // projectiles once the first shot is out
    std::size_t sizes;     // pool sizes seen while firing, at most
  };
  for (const Case c : {Case{50, 45, 1}, Case{10, 10, 4}}) {
    auto* thrower = MakeThrower();
    thrower->maxCapacity = c.maxCapacity;
    thrower->Initialize(thrower->transform(), 10.f);
    auto& stats = thrower->Stats();
    stats.Rate.SetForceFinalValueModificationValue(20.f - stats.Rate.MinValue());
    stats.Range.SetForceFinalValueModificationValue(15.f - stats.Range.MinValue());
    stats.Rate.ResetModifiers(true);
    stats.Range.ResetModifiers(true);
    ASSERT_FLOAT_EQ(stats.Rate.FinalValue(), 20.f);
    thrower->SetActiveState(true);
    Step(4);  // the first shot is due 1 / rate after the clock's start
    EXPECT_EQ(thrower->GetPool()->CountAll(), c.sizedFor) << c.maxCapacity;
    std::set<std::size_t> sizes;
    for (int frame = 0; frame < 180; ++frame) {  // 30 in the air at most: 1.5 s of flight at 20 a second
      Step(1);
      sizes.insert(thrower->GetPool()->CountAll());
    }
    EXPECT_GE(thrower->GetPool()->CountAll(), 30u) << c.maxCapacity;
    EXPECT_LE(sizes.size(), c.sizes) << c.maxCapacity << ": " << sizes.size() << " sizes";
    scene.Destroy(&thrower->sceneObject());
    Step(1);
  }
}

TEST_F(ProjectileThrowerTest, ShotsLeaveTheMuzzleAlongForwardWithTheStats) {
  auto* thrower = MakeThrower();
  thrower->transform().SetPosition(engine::vec3(2.f, 0.f, 0.f));
  thrower->Stats().Power.SetBasePercent(500.f);
  game::Projectile* p = thrower->GetPool()->Get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->transform().Position(), engine::vec3(2.f, 1.f, 0.5f));
  EXPECT_FLOAT_EQ(p->Value(), 1.5f);
  EXPECT_FLOAT_EQ(p->TravelSpeed(), 10.f);
  EXPECT_EQ(p->TravelDirection(), engine::vec3(0, 0, 1));
  EXPECT_FALSE(p->IsDeflected());
  EXPECT_EQ(p->sceneObject().Layer(), game::TagsAndLayers::ProjectileLayerIndex());

  game::Projectile* skill = thrower->GetFromPool(engine::vec3(5.f, 1.f, 5.f), engine::vec3(1, 0, 0), true);
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(skill->IsDeflected());
  EXPECT_TRUE(skill->HasCriticalImpact());
  EXPECT_EQ(skill->TravelDirection(), engine::vec3(1, 0, 0));
  EXPECT_EQ(skill->transform().Position(), engine::vec3(5.f, 1.f, 5.f));
}

// Projectiles come back to their pool when they die, and one that is out is never handed out again.
TEST_F(ProjectileThrowerTest, PoolNeverHandsOutALiveProjectileTwice) {
  auto* thrower = MakeThrower();
  thrower->SetActiveState(true);
  thrower->Stats().Rate.SetBasePercent(game::GameConfigs::Instance().GunStatMaxPercent);
  std::set<game::Projectile*> live;
  std::size_t taken = 0;
  auto sub = thrower->OnShoot.Subscribe([&] { ++taken; });
  // Range 1 at speed 10: each shot lives 0.1 s; shots come every 0.5 s, so one is reused again and again.
  for (int frame = 0; frame < 240; ++frame) {
    Step(1, 1.f / 60.f);
    std::set<game::Projectile*> now;
    for (auto* p : scene.FindAllOfType<game::Projectile>()) now.insert(p);
    EXPECT_LE(now.size(), 1u);
    live = now;
  }
  EXPECT_GE(taken, 7u);
  // Every shot came out of the projectiles made when the thrower was set up.
  EXPECT_EQ(thrower->GetPool()->CountAll(), static_cast<std::size_t>(thrower->defaultCapacity));
}

TEST_F(ProjectileThrowerTest, ReinitialisingStartsFreshStatsAndAFreshPool) {
  auto* thrower = MakeThrower();
  thrower->Stats().Power.SetBasePercent(1000.f);
  engine::Ref<game::Projectile> flying = thrower->GetPool()->Get();
  thrower->defaultCapacity = 3;
  thrower->Initialize(thrower->transform(), 10.f);
  EXPECT_FLOAT_EQ(thrower->Stats().Power.FinalValue(), 1.f);
  // The fresh pool is filled up front: its projectiles wait switched off, and none was shot.
  EXPECT_EQ(thrower->GetPool()->CountActive(), 0u);
  EXPECT_EQ(thrower->GetPool()->CountInactive(), 3u);
  EXPECT_EQ(scene.FindAllOfType<game::Projectile>().size(), 1u);  // only the old pool's, in flight
  // The old pool's projectile dies on its own, destroyed since its pool is gone.
  Step(12);
  EXPECT_FALSE(flying);
}

// A level unloaded with projectiles (some showing digits) in flight and in the pools: each one and
// each digit is freed exactly once; the sanitizer build runs this too.
TEST_F(ProjectileThrowerTest, UnloadingALevelInFlightFreesEverythingOnce) {
  game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = true;
  auto* convertorObject = scene.CreateObject("numbers");
  auto* convertor = convertorObject->AddComponent<game::BulletToNumberConvertor>();
  for (int d = 0; d < 10; ++d)
    convertor->digits.push_back({"digit", [](engine::Scene& s, engine::SceneObject* parent) {
                                   return s.CreateObject("digit", parent)->AddComponent<game::Digit>();
                                 }});
  convertor->plusSymbolTemplate = convertor->digits[0];
  convertor->Initialize();

  auto* level = scene.CreateObject("level");
  std::vector<game::ProjectileThrower*> throwers;
  for (int i = 0; i < 3; ++i) {
    auto* t = MakeThrower(level);
    t->Stats().Range.SetForceFinalValueModificationValue(100.f);
    t->Stats().Range.ResetModifiers(true);
    throwers.push_back(t);
  }
  std::vector<engine::Ref<game::Projectile>> shots;
  for (auto* t : throwers)
    for (int i = 0; i < 4; ++i) shots.push_back(t->GetFromPool(engine::vec3(i, 1.f, 0.f), engine::vec3(0, 0, 1), false));
  shots[0]->Kill();  // one back in its pool
  Step(2);
  for (auto& s : shots) ASSERT_TRUE(s);
  EXPECT_GT(convertor->PoolSize(0), 20u - 1u);

  scene.Destroy(level);
  Step(2);
  for (auto& s : shots) EXPECT_FALSE(s);
  EXPECT_TRUE(scene.FindAllOfType<game::Projectile>(true).empty());
  // Digits that flew with the projectiles went with them; the convertor makes new ones on demand.
  auto* again = MakeThrower();
  again->GetFromPool(engine::vec3(0.f), engine::vec3(0, 0, 1), false);
  Step(2);
}

// A pooled shot comes back again and again: on each trip it shows its own digits, and each kill
// hands them back, so the digit pools stay at their prefilled size.
TEST_F(ProjectileThrowerTest, APooledShotShowsItsDigitsOnEveryTripAndGivesThemBack) {
  game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = true;
  auto* convertor = scene.CreateObject("numbers")->AddComponent<game::BulletToNumberConvertor>();
  for (int d = 0; d < 10; ++d)
    convertor->digits.push_back({"digit", [](engine::Scene& s, engine::SceneObject* parent) {
                                   return s.CreateObject("digit", parent)->AddComponent<game::Digit>();
                                 }});
  convertor->plusSymbolTemplate = convertor->digits[0];
  convertor->Initialize();
  auto* thrower = MakeThrower();
  game::Projectile* first = nullptr;
  for (int trip = 0; trip < 3; ++trip) {
    game::Projectile* shot = thrower->GetFromPool(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), false);
    ASSERT_NE(shot, nullptr);
    if (!first) first = shot;
    EXPECT_EQ(shot, first) << "trip " << trip << " took a new projectile";
    EXPECT_TRUE(convertor->IsShowingDigits(*shot)) << "trip " << trip;
    EXPECT_FALSE(shot->GetComponentsInChildren<game::Digit>().empty()) << "trip " << trip;
    shot->Kill();
    EXPECT_FALSE(convertor->IsShowingDigits(*shot)) << "trip " << trip;
    EXPECT_TRUE(shot->GetComponentsInChildren<game::Digit>(true).empty()) << "trip " << trip;
    Step(1);
  }
  for (int key = game::BulletToNumberConvertor::kPlusKey; key < 10; ++key) EXPECT_EQ(convertor->PoolSize(key), 20u) << key;
}

}  // namespace
