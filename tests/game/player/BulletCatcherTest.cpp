/*
 * Checks how projectiles close to the player are found, turned away and marked with sparks. The
 * fixture puts a character controller, a deflector and a catcher on one object, and initialises
 * the deflector with the controller and the catch radius before the catcher. Catching tests place
 * still projectiles and step the scene before asking for catch work, so that the query sees their
 * positions. The other tests leave the catcher out and call the deflector directly, with a list of
 * projectiles or a single direction.
 */
#include "game/player/BulletCatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/BulletDeflector.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace weapon_testing;
using Mode = game::Projectile::DeflectMode;

namespace {

class BulletCatcherTest : public game_testing::TunedGameFixture {
 protected:
  BulletCatcherTest() {
    game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = false;
    engine::Scene::BuildScope scope(scene);
    auto* player = scene.CreateObject("player");
    controller = player->AddComponent<engine::CharacterController>();
    controller->height = 2.f;
    deflector = player->AddComponent<game::BulletDeflector>();
    catcher = player->AddComponent<game::BulletCatcher>();
    catcher->bulletDeflector = deflector;
    catcher->detectRadius = 1.f;
    // With radius 1 and the centre 1 above the player's origin, the sphere spans heights 0 to 2,
    // the same as the controller's height.
    catcher->localSpacePosition = engine::vec3(0.f, 1.f, 0.f);
  }
  void SetUp() override {
    deflector->Initialize(*controller, catcher->detectRadius);
    catcher->Initialize();
  }
  // A still projectile at `position` (it never moves, so tests place it exactly).
  game::Projectile* Still(const engine::vec3& position, bool deflected = false) {
    auto* p = LaunchProjectile(position, engine::vec3(0, 0, -1), 0.f, 100.f, deflected);
    return p;
  }
  engine::CharacterController* controller = nullptr;
  game::BulletDeflector* deflector = nullptr;
  game::BulletCatcher* catcher = nullptr;
};

TEST_F(BulletCatcherTest, CatchesAtMostTwoPerCallAndTheRestLater) {
  // All three lie within radius 1 of the centre, at 0.2, 0.4 and 0.6, so it is the limit of two
  // and not the range that leaves the third.
  std::vector<game::Projectile*> ps{Still({0.f, 1.f, 0.2f}), Still({0.f, 1.f, 0.4f}), Still({0.f, 1.f, 0.6f})};
  Step();
  EXPECT_EQ(catcher->PerformBulletCatchWork(), 2);
  EXPECT_TRUE(ps[0]->IsDeflected());
  EXPECT_TRUE(ps[1]->IsDeflected());
  EXPECT_FALSE(ps[2]->IsDeflected());
  // Deflected ones still fill the two slots: the third waits until they are out of the sphere.
  EXPECT_EQ(catcher->PerformBulletCatchWork(), 0);
  // Both go well past the radius, and the step that follows is needed before the query sees the
  // move.
  ps[0]->transform().SetPosition({0.f, 1.f, 5.f});
  ps[1]->transform().SetPosition({0.f, 1.f, 6.f});
  Step();
  EXPECT_EQ(catcher->PerformBulletCatchWork(), 1);
  EXPECT_TRUE(ps[2]->IsDeflected());
  // The third is still inside the sphere but already deflected, and the result counts only new
  // catches.
  EXPECT_EQ(catcher->PerformBulletCatchWork(), 0);
}

TEST_F(BulletCatcherTest, NothingInRangeCatchesNothing) {
  Still({0.f, 1.f, 3.f});
  Step();
  EXPECT_EQ(catcher->PerformBulletCatchWork(), 0);
}

TEST_F(BulletCatcherTest, DirectGoesForwardAndMirrorTurnsBackAtCatchHeight) {
  // No spread, so the directions can be compared exactly.
  deflector->randomizedAngle = 0.f;
  struct Case {
    Mode mode;
    engine::vec3 incoming;
    engine::vec3 expected;
  };
  // Mirror drops the vertical part and reverses the rest: (0, -0.2, 1) becomes (0, 0, -1). None
  // does the same here. Direct ignores where the shot came from and gives the deflector's forward,
  // (0, 0, 1), in both rows.
  const Case cases[] = {
      {Mode::Mirror, {0.f, -0.2f, 1.f}, {0.f, 0.f, -1.f}},
      {Mode::None, {0.6f, 0.f, -0.8f}, {-0.6f, 0.f, 0.8f}},
      {Mode::Direct, {0.f, -0.2f, 1.f}, {0.f, 0.f, 1.f}},
      {Mode::Direct, {0.7f, 0.f, -0.7f}, {0.f, 0.f, 1.f}},
  };
  for (const Case& c : cases) {
    auto* p = Still({0.3f, 1.5f, 0.2f});
    p->Prepare(5.f, 0.f, glm::normalize(c.incoming), 100.f, c.mode, false);
    game::Projectile* list[] = {p};
    deflector->Deflect(list, 1);
    EXPECT_NEAR(glm::distance(p->TravelDirection(), c.expected), 0.f, 1e-4f);
    EXPECT_TRUE(p->IsDeflected());
    // Deflecting also moves the projectile to 0.65 of the controller's height: from 1.5 to 1.3,
    // with x left at 0.3.
    EXPECT_FLOAT_EQ(p->transform().Position().y, 2.f * 0.65f);
    EXPECT_FLOAT_EQ(p->transform().Position().x, 0.3f);
    scene.Destroy(&p->sceneObject());
  }
}

TEST_F(BulletCatcherTest, SpreadStaysWithinTheAngleAndVaries) {
  deflector->randomizedAngle = 10.f;
  // Both start at the far end of the cosine's range, so the samples replace them.
  float smallest = 1.f;
  float largest = -1.f;
  for (int i = 0; i < 200; ++i) {
    const engine::vec3 d = deflector->DeflectDirection(engine::vec3(0, 0, 1), Mode::Direct);
    EXPECT_NEAR(glm::length(d), 1.f, 1e-4f);
    const float cosine = glm::dot(d, engine::vec3(0, 0, 1));
    smallest = std::min(smallest, cosine);
    largest = std::max(largest, cosine);
  }
  // Up to 10 degrees about each axis: never past about 14.1 degrees in all.
  EXPECT_GE(smallest, std::cos(glm::radians(14.2f)));
  // A smaller cosine is a wider angle: of 200 samples, at least one must pass 5 degrees and one
  // must stay within 3, which a fixed angle could not do.
  EXPECT_LT(smallest, std::cos(glm::radians(5.f)));
  EXPECT_GT(largest, std::cos(glm::radians(3.f)));
}

TEST_F(BulletCatcherTest, SparksPlayOnlyWhenOneIsFree) {
  std::vector<engine::ParticleSystem*> sparks;
  for (int i = 0; i < 2; ++i) {
    auto* o = scene.CreateObject("spark");
    sparks.push_back(o->AddComponent<engine::ParticleSystem>());
    // Parked far away, so a spark that was not used is recognised by its unchanged position.
    o->transform().SetPosition(engine::vec3(50.f));
  }
  deflector->deflectSparkParticles = sparks;
  auto* p = Still({0.f, 1.f, 0.5f});
  game::Projectile* list[] = {p};
  deflector->Deflect(list, 1);  // both busy (active)
  EXPECT_TRUE(p->IsDeflected());
  EXPECT_EQ(sparks[0]->transform().Position(), engine::vec3(50.f));
  EXPECT_EQ(sparks[1]->transform().Position(), engine::vec3(50.f));

  // An inactive object is what counts as free; the first spark stays busy, so the second must be
  // picked.
  sparks[1]->sceneObject().SetActive(false);
  // Clears the deflected state left by the first call, so the same projectile can be deflected
  // again.
  p->Prepare(5.f, 0.f, engine::vec3(0, 0, -1), 100.f, Mode::Mirror, false);
  deflector->Deflect(list, 1);
  EXPECT_TRUE(sparks[1]->sceneObject().ActiveSelf());
  // Measured from the deflector's origin, so the spark must have left its parking place and landed
  // between 1.25 and 2 units away.
  const float distance = glm::length(sparks[1]->transform().Position() - deflector->transform().Position());
  EXPECT_GE(distance, 1.25f - 1e-4f);
  EXPECT_LE(distance, 2.f + 1e-4f);
}

}  // namespace
