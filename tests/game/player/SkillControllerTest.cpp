/*
 * Fires a deflection event at a skill controller and looks at which extra projectiles come out. A
 * fake host supplies the event, the active sword and the thrower. The tests pick a skill on the
 * sword, call Deflect() and check the shots it returns. The controller and its thrower live for a
 * whole test, so what one Deflect() call leaves behind, such as the chosen shot handler, shows in
 * the next.
 */
#include "game/player/SkillController.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/config/GameConfigs.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace weapon_testing;
using game::Skills;

namespace {

// Plain fields stand behind the overrides, so a test swaps the sword or leaves it null without
// telling the controller.
class FakePlayer final : public game::ISkillHost {
 public:
  ProjectilesDeflectedEvent deflected;
  game::GunDataVisual* sword = nullptr;
  game::ProjectileThrower* thrower = nullptr;
  ProjectilesDeflectedEvent& OnProjectilesDeflected() override { return deflected; }
  game::GunDataVisual* ActiveSword() const override { return sword; }
  game::ProjectileThrower* SkillProjectileThrower() const override { return thrower; }
};

class SkillControllerTest : public game_testing::TunedGameFixture {
 protected:
  SkillControllerTest() {
    // Set before the caught shot is launched and deflected below, because number mode decides
    // whether a deflection turns the shot's facing.
    game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = false;
    auto* o = scene.CreateObject("player");
    player.thrower = o->AddComponent<game::ProjectileThrower>();
    player.thrower->projectileTemplate = ProjectileTemplate();
    player.thrower->Initialize(o->transform(), 40.f);
    sword = scene.CreateObject("sword")->AddComponent<game::GunDataVisual>();
    skills = o->AddComponent<game::SkillController>();
    skills->Initialize(player);
    // Speed 0 keeps the caught shot at x = 1 facing +z, the values the position and angle checks
    // measure from.
    caught = LaunchProjectile(engine::vec3(1.f, 1.f, 2.f), engine::vec3(0, 0, 1), 0.f, 100.f, true);
  }
  // Extra shots fired for one deflected projectile.
  std::vector<game::Projectile*> Deflect() {
    std::vector<game::Projectile*> fired;
    // The count of 1 passed below covers the caught shot alone; the null slot lies beyond it.
    game::Projectile* list[] = {caught, nullptr};
    player.deflected.Invoke(list, 1);
    // The search skips switched-off objects, so projectiles waiting in the pool are not mistaken
    // for new shots.
    for (auto* p : scene.FindAllOfType<game::Projectile>())
      if (p != caught) fired.push_back(p);
    // Equal counts show that the extra shots came out of the thrower's pool and that no other one
    // is out.
    EXPECT_EQ(player.thrower->GetPool()->CountActive(), fired.size());
    // Back in the pool, these shots do not count in the next call. The returned pointers can still
    // be read, but only until the pool hands the projectiles out again.
    for (auto* p : fired) p->Kill();
    return fired;
  }
  FakePlayer player;
  game::GunDataVisual* sword = nullptr;
  game::SkillController* skills = nullptr;
  game::Projectile* caught = nullptr;
};

TEST_F(SkillControllerTest, TripleAndDoubleShotsAddProjectiles) {
  player.sword = sword;
  sword->skill = Skills::TripleShoot;
  auto triple = Deflect();
  ASSERT_EQ(triple.size(), 2u);
  for (auto* p : triple) {
    EXPECT_TRUE(p->IsDeflected());
    EXPECT_FALSE(p->HasCriticalImpact());
    EXPECT_EQ(p->transform().Position(), caught->transform().Position());
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(p->TravelDirection(), engine::vec3(0, 0, 1)))), 5.f, 1e-2f);
  }
  // Opposite x parts put one shot 5 degrees to either side of the caught one.
  EXPECT_NEAR(triple[0]->TravelDirection().x, -triple[1]->TravelDirection().x, 1e-5f);

  sword->skill = Skills::DoubleShoot;
  auto twin = Deflect();
  ASSERT_EQ(twin.size(), 1u);
  // The twin is moved sideways from the caught shot's x of 1, by 0.4 to 0.6 either way.
  const float shift = std::abs(twin[0]->transform().Position().x - 1.f);
  EXPECT_GE(shift, 0.4f - 1e-5f);
  EXPECT_LE(shift, 0.6f + 1e-5f);
  EXPECT_EQ(twin[0]->TravelDirection(), engine::vec3(0, 0, 1));
}

// Extra shots go along the caught shot's facing. In number mode (as shipped) a deflection does not
// turn the shot, so that facing is still the one it came in with, not its new direction of travel.
TEST_F(SkillControllerTest, InNumberModeExtraShotsTakeTheFacingTheCaughtShotCameInWith) {
  game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = true;
  const engine::vec3 incoming(0.f, 0.f, -1.f), sentBack(0.6f, 0.f, 0.8f);
  // The fixture launched this shot with number mode off, so it is prepared again under the new
  // mode before being deflected.
  caught->Prepare(10.f, 0.f, incoming, 100.f, game::Projectile::DeflectMode::Mirror, false);
  caught->SetDeflected(sentBack, true);
  ASSERT_EQ(caught->TravelDirection(), sentBack);
  player.sword = sword;
  sword->skill = Skills::DoubleShoot;
  auto twin = Deflect();
  ASSERT_EQ(twin.size(), 1u);
  EXPECT_LT(glm::distance(twin[0]->TravelDirection(), incoming), 1e-5f);
}

TEST_F(SkillControllerTest, NoSwordOrAPlainFirstSwordAddsNothing) {
  EXPECT_TRUE(Deflect().empty());
  player.sword = sword;
  for (Skills s : {Skills::None, Skills::Critical, Skills::Ricochet}) {
    sword->skill = s;
    EXPECT_TRUE(Deflect().empty());
  }
}

// A sword without a shot skill keeps the shot of the sword held before it.
TEST_F(SkillControllerTest, PlainSwordsKeepThePreviousShotHandler) {
  player.sword = sword;
  sword->skill = Skills::TripleShoot;
  // The skill is a plain field, so the controller gets to see TripleShoot only when this call
  // raises the event.
  Deflect();
  for (Skills s : {Skills::None, Skills::Critical, Skills::Ricochet}) {
    sword->skill = s;
    EXPECT_EQ(Deflect().size(), 2u);
  }
  sword->skill = Skills::DoubleShoot;
  Deflect();
  sword->skill = Skills::Critical;
  EXPECT_EQ(Deflect().size(), 1u);
}

}  // namespace
