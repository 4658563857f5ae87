/*
 * Builds a level with one evolve turret from level-file text and checks how its row of crates is
 * laid out, takes hits, breaks and pays, and how the turret aims and fires. Build parses the text,
 * spawns and initializes the level, and records what the turret manager reports as earned. Hits
 * come either as launched projectiles that need Step to travel and collide, or as direct
 * OnProjectileHit calls that take effect at once. MineScatter's landing formula is tested
 * separately, without a scene.
 */
#include "game/elements/EvolveTurret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/load/LevelFile.h"
#include "content/scene/GameCamera.h"
#include "content/scene/LevelBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "game/elements/EvolveTurretArmyCrate.h"
#include "game/elements/EvolveTurretArmyCrateFrags.h"
#include "game/elements/MineScatter.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretManager.h"
#include "game/elements/TurretVisualController.h"
#include "game/feedback/CameraController.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevel.h"
#include "tests/game/GameFixture.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace weapon_testing;

namespace {

// A straight road along +z with one evolve turret (level-file settings `settings`) at 40 m, facing
// the runner: its crates stand between 35 and 39 m, the front one nearest the runner.
class EvolveTurretTest : public game_testing::TunedGameFixture {
 protected:
  // The settings are in place before Build, because the level made there takes its healths, pay
  // and ranges from them.
  EvolveTurretTest() {
    engine::PhysicsWorld::Install(scene);
    auto& c = game::GameConfigs::Instance();
    c.EvolveTurretArmyCratesHealths = {2.5f, 5.f};  // the third crate continues to 7.5
    // Two values serve three crates: the table goes on by its last step, so the third crate pays
    // 30.
    c.EvolveTurretArmyCratesEvolveValues = {10.f, 20.f};
    c.EvolveTurretDetectNearDistance = 4.f;
    c.EvolveTurretDetectOffset = 3.f;
    c.GunMinRangeDistance = 10.f;
    c.GunMaxRangeDistance = 30.f;
    c.TurretAngularRotationSpeed = 60.f;
  }

  // The settings are pasted in as raw JSON, so they must be well-formed or the JSON parser throws.
  // Values that are well-formed but unacceptable come back as problems with no level.
  static content::LevelParse Parse(const std::string& settings) {
    const std::string text = R"({"format": 1, "ID": 901, "roads": [
        {"kind": "spline", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 100], "width": 6}]},
        {"kind": "ending", "finish": [0, 0, 10], "width": 6}],
      "managers": [{"kind": "evolveTurrets", "elements": [
        {"kind": "evolveTurret", "levelDistance": 40, "width": 2.4, "settings": )" + settings + "}]}]}";
    return content::ParseLevel(nlohmann::json::parse(text), "evolve.json");
  }
  void Build(const std::string& settings = "{}") {
    content::LevelParse parse = Parse(settings);
    ASSERT_TRUE(parse.level) << (parse.problems.empty() ? "" : parse.problems[0].reason);
    level = engine::Spawn(content::MakeLevelTemplate(*parse.level));
    ASSERT_NE(level, nullptr);
    manager = level->GetManager<game::TurretManager>();
    ASSERT_NE(manager, nullptr);
    mount = level->sceneObject().GetComponentInChildren<game::EvolveTurret>();
    ASSERT_NE(mount, nullptr);
    // Taken before Initialize and before a crate can break, so the tests keep the front-to-back
    // order to index by.
    crates = mount->evolveTurretArmyCrates;
    level->Initialize();
    earnedSub = manager->OnEvolveProgressIncrementEarned.Subscribe([this](float v) { earned.push_back(v); });
  }
  // A deflected shot flying up the road at crate height toward the turret.
  static void Shoot(float damage, float x = 0.f) {
    // Starts 5 m short of the front crate, so a test has to step some frames before the hit shows.
    LaunchProjectile(engine::vec3(x, 0.5f, 30.f), engine::vec3(0.f, 0.f, 1.f), 60.f, 30.f, true, damage);
  }
  // Reads the turret's own list, where a broken crate keeps its slot. The result therefore stays
  // as long as the row, with false for a slot that is empty, inactive or has its box switched off.
  std::vector<bool> Hittable() const {
    std::vector<bool> out;
    for (game::EvolveTurretArmyCrate* c : mount->evolveTurretArmyCrates)
      out.push_back(c && c->IsActive() && c->BoxCollider()->Enabled());
    return out;
  }
  static std::string Number(game::EvolveTurretArmyCrate* crate) { return crate->healthText->text; }

  game::RunnerLevel* level = nullptr;
  game::TurretManager* manager = nullptr;
  game::EvolveTurret* mount = nullptr;
  std::vector<game::EvolveTurretArmyCrate*> crates;
  std::vector<float> earned;
  engine::Subscription earnedSub;
};

TEST_F(EvolveTurretTest, CratesStandInFrontSizedFrontToBackWithTheirHealthRoundedUp) {
  Build(R"({"crates": 3, "minScale": 0.5, "maxScale": 1.5})");
  ASSERT_EQ(crates.size(), 3u);
  // Scales rise in even steps from minScale to maxScale: with three crates the step is (1.5 - 0.5)
  // / 2 = 0.5.
  const float scales[] = {0.5f, 1.f, 1.5f};
  const char* numbers[] = {"3", "5", "8"};  // 2.5, 5 and 7.5 rounded up
  for (std::size_t k = 0; k < crates.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(crates[k]->transform().LocalScale().x, scales[k], 1e-5f);
    EXPECT_EQ(Number(crates[k]), numbers[k]);
    EXPECT_TRUE(crates[k]->IsInitialized());
    // The number sits just in front of the face toward the runner, and the box is the crate's height.
    const engine::Bounds b = crates[k]->MeshRenderer()->LocalBounds();
    EXPECT_LT(crates[k]->healthText->transform().Position().z, crates[k]->MeshRenderer()->WorldBounds().Min().z);
    // The box is compared with the mesh's local bounds, so the same rule holds for crates of
    // different scale: a fifth wider than the mesh, and never taller than 2.
    EXPECT_NEAR(crates[k]->BoxCollider()->size.x, b.Size().x * 1.2f, 1e-5f);
    EXPECT_NEAR(crates[k]->BoxCollider()->size.y, std::min(b.Size().y, 2.f), 1e-5f);
  }
  EXPECT_LT(crates[0]->transform().Position().z, crates[1]->transform().Position().z);  // front first
  EXPECT_EQ(Hittable(), (std::vector<bool>{true, false, false}));
}

TEST_F(EvolveTurretTest, BadSettingsAreRefusedWithTheirPlaceAndReason) {
  // Each entry breaks a different rule: too many crates, a fraction of a crate, a zero scale, zero
  // mines, text where a number belongs, and an unknown key.
  for (const char* settings : {R"({"crates": 9})", R"({"crates": 1.5})", R"({"minScale": 0})", R"({"mines": 0})",
                               R"({"extraShootRange": "far"})", R"({"crate": 2})"}) {
    SCOPED_TRACE(settings);
    const content::LevelParse parse = Parse(settings);
    EXPECT_FALSE(parse.level);
    ASSERT_FALSE(parse.problems.empty());
    const std::string problem = parse.problems[0].ToString();
    // The path leads to the settings object inside the level file, so whoever edits the level can
    // find the element at fault.
    EXPECT_NE(problem.find("evolve.json: /managers/0/elements/0/settings"), std::string::npos) << problem;
  }
}

TEST_F(EvolveTurretTest, DeflectedShotsBreakTheCratesFrontToBackEachDyingOncePayingOnce) {
  game_testing::SoundRecorder sounds(scene);
  game::CameraController* camera = content::BuildGameCamera(scene);
  camera->Initialize();
  Build();
  std::vector<float> mountEvents;
  auto sub = mount->OnEvolveTurretArmyCreateDestroyed.Subscribe([&](float v) { mountEvents.push_back(v); });
  int destructed = 0;
  auto crateSub = crates[0]->OnDestructed.Subscribe([&](game::EvolveTurretArmyCrate&) { ++destructed; });

  // A back crate does not take hits while the front one stands.
  crates[1]->OnProjectileHit(crates[1]->transform().Position(), 100.f);
  EXPECT_EQ(Number(crates[1]), "5");

  const engine::vec3 rest = crates[0]->transform().LocalPosition();
  Shoot(1.f);
  float highest = rest.y;
  // The height is sampled every frame because the hop is over again by the time the test could
  // look afterwards.
  for (int f = 0; f < 20; ++f) {
    Step();
    highest = std::max(highest, crates[0]->transform().LocalPosition().y);
  }
  EXPECT_EQ(Number(crates[0]), "2");  // 1.5 left, rounded up
  EXPECT_TRUE(earned.empty());
  EXPECT_GT(highest, rest.y + 0.1f);  // it hopped
  Step(30);
  EXPECT_LT(glm::distance(crates[0]->transform().LocalPosition(), rest), 1e-5f);  // and stands where it stood

  // Two shots arrive together: the first breaks the front crate, the second finds the next one.
  EXPECT_EQ(sounds.Playing(game::SoundID::Break), 0);
  EXPECT_EQ(camera->GetCameraShaker()->InfluenceInLocalPosition, engine::vec3(0.f));  // nothing shook it yet
  Shoot(3.f);
  Shoot(3.f, 0.05f);
  Step(20);
  EXPECT_EQ(destructed, 1);
  // It broke with a crash and a bump of the camera.
  EXPECT_EQ(sounds.Playing(game::SoundID::Break), 1);
  EXPECT_NE(camera->GetCameraShaker()->InfluenceInLocalPosition, engine::vec3(0.f));
  EXPECT_EQ(earned, (std::vector<float>{10.f}));
  // The first shot had 1.5 more than the front crate needed, and none of it carries over: 5 less
  // the second shot's 3 leaves 2.
  EXPECT_EQ(Number(crates[1]), "2");
  EXPECT_EQ(mount->DestructedCrateCount(), 1);
  EXPECT_EQ(Hittable(), (std::vector<bool>{false, true, false}));

  // Exactly what the second crate has left, so reaching zero is enough to break it. The next shot
  // then breaks the third.
  Shoot(2.f);
  Step(20);
  Shoot(100.f);
  Step(20);
  EXPECT_EQ(earned, (std::vector<float>{10.f, 20.f, 30.f}));
  // The turret's own event and the manager's carry the same values in the same order.
  EXPECT_EQ(mountEvents, earned);
  EXPECT_EQ(Hittable(), (std::vector<bool>{false, false, false}));  // nothing left to switch on
  EXPECT_TRUE(mount->sceneObject().GetComponentsInChildren<game::EvolveTurretArmyCrate>().empty());
  Shoot(100.f);  // a late shot finds no crate
  Step(20);
  EXPECT_EQ(earned.size(), 3u);
}

TEST_F(EvolveTurretTest, ABrokenCrateShattersIntoFlyingFragmentsAndThrowsItsMinesTowardTheRunner) {
  Build(R"({"crates": 1, "mines": 4})");
  std::vector<engine::Transform*> landed;
  auto sub = mount->OnEvolveTurretMineTransformObjectScattered.Subscribe([&](engine::Transform& t) { landed.push_back(&t); });
  const engine::vec3 crateAt = crates[0]->transform().Position();
  crates[0]->OnProjectileHit(crateAt, 10.f);
  // No frame passes between the two calls, so the crate itself has to ignore a hit once broken;
  // otherwise it would pay 10 twice.
  crates[0]->OnProjectileHit(crateAt, 10.f);  // a second shot that met the box in the same frame
  EXPECT_EQ(earned, (std::vector<float>{10.f}));
  auto* frags = mount->sceneObject().GetComponentInChildren<game::EvolveTurretArmyCrateFrags>();
  ASSERT_NE(frags, nullptr);
  ASSERT_EQ(frags->fragsRigidbodies.size(), 8u);
  EXPECT_TRUE(frags->IsExploded());
  std::vector<engine::vec3> before;
  for (engine::RigidBody* body : frags->fragsRigidbodies) {
    // A kinematic body would not be moved by physics, so the fragments have to be released for the
    // blast to carry them.
    EXPECT_FALSE(body->IsKinematic());
    before.push_back(body->transform().Position());
  }
  Step(12);  // 0.2 s of flight, before any fragment starts to shrink
  float spread = 0.f;
  for (std::size_t i = 0; i < before.size(); ++i)
    spread += glm::distance(frags->fragsRigidbodies[i]->transform().Position(), before[i]);
  EXPECT_GT(spread / static_cast<float>(before.size()), 0.3f);

  Step(120);  // mines landed, fragments shrunk and gone
  EXPECT_EQ(mount->sceneObject().GetComponentInChildren<game::EvolveTurretArmyCrateFrags>(), nullptr);
  ASSERT_EQ(landed.size(), 4u);
  for (engine::Transform* mine : landed) {
    const engine::vec3 p = mine->Position();
    EXPECT_NEAR(p.y, 0.f, 1e-4f);
    EXPECT_LT(p.z, crateAt.z);  // thrown toward the runner
    // A ground-plane offset: d.y holds the z difference, not a height.
    const engine::vec2 d(p.x - crateAt.x, p.z - crateAt.z);
    // Within 20 degrees of straight back, the sideways offset is at most tan(20°), about 0.364, of
    // the distance back. A mine landing 2 m back may be 0.73 m off to the side.
    EXPECT_LE(std::abs(d.x), std::abs(d.y) * std::tan(glm::radians(20.f)) + 1e-3f);
    EXPECT_NEAR(mine->LocalScale().x, 1.f, 1e-4f);
  }
}

TEST(MineScatterTest, LandsOnTheGroundWithinTwentyDegreesOfWorldBack) {
  const engine::vec3 from(2.f, 1.f, 10.f);
  struct Case {
    float v;
    int sign;
    float degrees;
  };
  for (const Case& c : {Case{0.f, 1, 0.f}, Case{1.f, 1, 20.f}, Case{1.f, -1, -20.f}, Case{0.5f, -1, -10.f}}) {
    const engine::vec3 p = game::MineScatter::LandingPoint(from, c.v, c.sign, 2.f);
    EXPECT_EQ(p.y, 0.f);
    EXPECT_NEAR(glm::distance(engine::vec2(p.x, p.z), engine::vec2(from.x, from.z)), 2.f, 1e-5f);
    const float turned = glm::degrees(std::atan2(-(p.x - from.x), -(p.z - from.z)));  // about up from world back
    EXPECT_NEAR(turned, c.degrees, 1e-3f) << c.v << " " << c.sign;
  }
}

TEST_F(EvolveTurretTest, TheTurretAddsItsExtraRangeAndFiresOnlyOnceAlignedWithCratesOrNot) {
  Build(R"({"crates": 1, "extraShootRange": 12})");
  manager->SetAttackersVisualLevel(0);
  // The thrower has its stats once the manager has been given a visual level and base stats, which
  // is why both calls come before the range is read.
  manager->SetAttackersBaseStats(0.f, 500.f, 0.f);
  game::ProjectileThrower* thrower = mount->turret->projectileThrower;
  ASSERT_TRUE(thrower->HasStats());
  EXPECT_NEAR(thrower->Stats().Range.FinalValue(), 10.f + 12.f, 1e-4f);  // the gun's least range plus the extra

  // 20 m in front of the turret: beyond the plain range, inside the extended one.
  const engine::vec3 runner(0.f, 1.f, 20.f);
  for (bool cratesLeft : {true, false}) {
    SCOPED_TRACE(cratesLeft);
    // The second pass breaks the single crate first and repeats the same checks, showing that
    // aiming and firing do not depend on crates being left.
    if (!cratesLeft) crates[0]->OnProjectileHit(crates[0]->transform().Position(), 100.f);
    bool wasAligned = false;
    int activeWhileUnaligned = 0, framesActive = 0;
    for (int frame = 0; frame < 90; ++frame) {
      // Sent before every frame, since the turret learns the runner's position and distance from
      // this call.
      manager->MainPlayerDistanceUpdated(runner, 20.f);
      const bool aligned = mount->turret->turretVisualController->IsAlignedWithTarget();
      // Read straight after the update, before the frame runs, so a thrower switched on even one
      // frame ahead of alignment is counted.
      if (thrower->IsActive() && !aligned) ++activeWhileUnaligned;
      if (thrower->IsActive()) ++framesActive;
      wasAligned = wasAligned || aligned;
      Step();
    }
    EXPECT_TRUE(mount->turret->LockedToTarget());
    EXPECT_TRUE(wasAligned);
    EXPECT_EQ(activeWhileUnaligned, 0);
    EXPECT_GT(framesActive, 0);
    // The runner is now at 50 m, behind the turret at 40 m. No Step comes before the check, so the
    // update itself must stop the fire.
    manager->MainPlayerDistanceUpdated(engine::vec3(0.f, 1.f, 50.f), 50.f);  // passed: released at once
    EXPECT_FALSE(thrower->IsActive());
    Step(60);
  }
}

}  // namespace
