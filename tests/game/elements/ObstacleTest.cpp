// Obstacles and speed bands from the game's own looks under an ObstacleManager: hits from the main
// player's layer only, hidden by the hit that empties them; the rotator's spin; the patrol's
// ping-pong; a speed band's tiling, scrolling arrows, backward turn and its own material.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/templates/Obstacles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/HealthSystem.h"
#include "game/elements/ObstacleManager.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::vec3;
using game::ObstacleBase;
using game::ObstacleSpeedBand;

// Fixture with one manager, under which the cases spawn their obstacles, and one ball that plays
// whatever touches them. Tests add obstacles first and then call OnInitialize on the manager,
// which gathers its children and sets them up.
class ObstacleTest : public game_testing::TunedGameFixture {
 public:  // the cases' builders reach Add through the fixture
  // The build scope stays open to the end of the constructor, so the ball's radius, kinematic flag
  // and parked position are all set inside it.
  ObstacleTest() {
    engine::PhysicsWorld::Install(scene);
    manager = scene.CreateObject("Obstacles")->AddComponent<game::ObstacleManager>();
    engine::Scene::BuildScope build(scene);
    ball = scene.CreateObject("Ball");
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.4f;
    sphere->isKinematic = true;
    Away();
  }

  // Spawns as a child of the manager's object, because OnInitialize looks for obstacles among the
  // children. Without a position the obstacle stands at z 10, so two obstacles added with the
  // default overlap.
  template <typename T>
  T* Add(const engine::Template<T>& tmpl, const vec3& at = vec3(0.f, 0.f, 10.f)) {
    T* obstacle = engine::Spawn(tmpl, &manager->sceneObject());
    obstacle->transform().SetPosition(at);
    return obstacle;
  }

  // Parks the ball 50 units to the side, clear of the obstacles, which stand at x 0.
  void Away() { ball->transform().SetPosition(vec3(50.f, 0.f, 0.f)); }
  // The ball goes into `at`, stays two frames and leaves again: one contact.
  void Touch(const vec3& at, int layer) {
    // The layer changes while the ball is still parked, so the contact begins with the layer under
    // test.
    ball->SetLayer(layer);
    ball->transform().SetPosition(at);
    Step(2);
    // Leaving is part of the contact: the next Touch has to enter the trigger afresh to count as
    // another hit.
    Away();
    Step(2);
  }

  // Angle in degrees between two rotations. The absolute value is there because q and -q are the
  // same rotation, and the cap at 1 keeps a dot product rounded slightly above 1 from turning acos
  // into NaN. For rotations 90 degrees apart the dot is about 0.707, acos gives 45, doubled to 90.
  static float Angle(const engine::quat& a, const engine::quat& b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
  }

  game::ObstacleManager* manager = nullptr;
  engine::SceneObject* ball = nullptr;
};

TEST_F(ObstacleTest, EachObstacleLosesAHitPerPlayerContactAndIsHiddenByTheLast) {
  // Set before any obstacle is made, so each one starts with 3 hits.
  game::GameConfigs::Instance().ObstacleHitCount = 3;
  struct Case {
    const char* name;
    std::function<ObstacleBase*(ObstacleTest&)> make;
    std::function<vec3(ObstacleBase&)> contactPoint;  // where the ball meets its trigger
  };
  const Case cases[] = {
      {"barrier",
       [](ObstacleTest& t) { return t.Add(content::StaticObstacleTemplate("barrier", 0.f, game::ObstacleRotator::Axis::Y)); },
       [](ObstacleBase& o) { return o.transform().Position() + vec3(0.5f, 0.6f, 0.f); }},
      {"spinning arm",
       [](ObstacleTest& t) { return t.Add(content::StaticObstacleTemplate("spinner", 180.f, game::ObstacleRotator::Axis::Y)); },
       [](ObstacleBase& o) { return o.transform().Position() + vec3(0.f, 0.7f, 0.f); }},
      {"patrolling block",
       [](ObstacleTest& t) { return t.Add(content::DynamicObstacleTemplate({})); },
       [](ObstacleBase& o) {
         // Measured from the moving part, not the root, since the patrol carries it away from
         // where the obstacle was spawned. This is why the contact point is a function asked again
         // before a touch.
         return static_cast<game::ObstacleDynamic&>(o).movingObject->Position() + vec3(0.f, 0.6f, 0.f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObstacleBase* obstacle = c.make(*this);
    // Runs once per case, since the obstacle of this round did not exist when the manager last
    // gathered its children.
    manager->OnInitialize();
    int destroyed = 0;
    auto onDestroyed = obstacle->OnBeforeDestroyed.Subscribe([&](ObstacleBase&) { ++destroyed; });
    auto* health = obstacle->GetComponent<game::HealthSystem>();
    ASSERT_NE(health, nullptr);

    Touch(c.contactPoint(*obstacle), game::TagsAndLayers::MathGateLayerIndex());  // not the player: nothing
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 3.f);
    // Two hits of the three: health goes from 3 to 1 and the obstacle must still be active.
    for (int hit = 1; hit <= 2; ++hit) Touch(c.contactPoint(*obstacle), game::TagsAndLayers::MainPlayerLayerIndex());
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 1.f);
    EXPECT_TRUE(obstacle->sceneObject().ActiveSelf());
    EXPECT_EQ(destroyed, 0);
    // Kept in a variable because the same spot is touched again after the obstacle is hidden and
    // once more after it is switched back on.
    const vec3 last = c.contactPoint(*obstacle);
    Touch(last, game::TagsAndLayers::MainPlayerLayerIndex());
    EXPECT_FALSE(obstacle->sceneObject().ActiveSelf());
    EXPECT_EQ(destroyed, 1);
    Touch(last, game::TagsAndLayers::MainPlayerLayerIndex());  // hidden: no more contacts
    EXPECT_EQ(destroyed, 1);
    // Heard without a manager too, a hit at zero raises nothing more.
    obstacle->sceneObject().SetActive(true);
    Touch(last, game::TagsAndLayers::MainPlayerLayerIndex());
    EXPECT_EQ(destroyed, 1);
    // The cases share one position, so the obstacle must be gone before the next one is spawned
    // there.
    scene.Destroy(&obstacle->sceneObject());
    Step();
  }
}

TEST_F(ObstacleTest, TheManagerListsItsObstaclesInChildOrder) {
  auto* band = Add(content::SpeedBandTemplate(ObstacleSpeedBand::Direction::Forward, 6.f, 3.f));
  // A child without an obstacle between two with one: it must be skipped without upsetting the
  // order.
  scene.CreateObject("Sign", &manager->sceneObject());
  auto* block = Add(content::DynamicObstacleTemplate({}));
  manager->OnInitialize();
  ASSERT_EQ(manager->Obstacles.size(), 2u);
  EXPECT_EQ(manager->Obstacles[0], band);
  EXPECT_EQ(manager->Obstacles[1], block);
  EXPECT_TRUE(band->IsInitialized() && block->IsInitialized());
  EXPECT_EQ(band->MovementType(), game::MovementType::Static);
  EXPECT_EQ(block->MovementType(), game::MovementType::Dynamic);
  // The direction is optional, and an obstacle that is not a speed band leaves it empty.
  EXPECT_FALSE(block->SpeedBandDirection().has_value());
}

TEST_F(ObstacleTest, ARotatorSpinsOnPastAWholeTurnAndStopsWhenTold) {
  auto* still = scene.CreateObject("Still")->AddComponent<game::ObstacleRotator>();
  still->StartRotation();  // no rotating object: nothing
  EXPECT_FALSE(still->IsRotating());

  struct Case {
    game::ObstacleRotator::Axis axis;
    vec3 vector;
  };
  for (const Case& c : {Case{game::ObstacleRotator::Axis::X, {1, 0, 0}}, Case{game::ObstacleRotator::Axis::Y, {0, 1, 0}},
                        Case{game::ObstacleRotator::Axis::Z, {0, 0, 1}}}) {
    engine::SceneObject* arm = nullptr;
    game::ObstacleRotator* rotator = nullptr;
    {
      // The scope closes before StartRotation, so the rotator has its object, axis and speed by
      // the time it is told to spin.
      engine::Scene::BuildScope build(scene);
      auto* root = scene.CreateObject("Spinner");
      arm = scene.CreateObject("Arm", root);
      rotator = root->AddComponent<game::ObstacleRotator>();
      rotator->rotatingObject = &arm->transform();
      rotator->rotationAxis = c.axis;
      rotator->rotationSpeed = 90.f;
    }
    EXPECT_EQ(rotator->RotationAxisVector(), c.vector);
    rotator->StartRotation();
    Step(60 * 5);  // 450 degrees: one turn and a quarter
    // A rotator that stopped at a full turn would stand at 0 here, 90 degrees off.
    EXPECT_NEAR(Angle(arm->transform().LocalRotation(), engine::AngleAxis(90.f, c.vector)), 0.f, 1.f);
    rotator->StopRotation();
    const engine::quat stopped = arm->transform().LocalRotation();
    // Half a second at 90 degrees a second would add 45 degrees if the spin were still running.
    Step(30);
    EXPECT_NEAR(Angle(arm->transform().LocalRotation(), stopped), 0.f, 1e-3f);
    // Destroys the root through the arm's parent, which takes the arm and the rotator with it.
    scene.Destroy(&arm->transform().Parent()->sceneObject());
    Step();
  }
}

TEST_F(ObstacleTest, APatrolGoesFromStartToEndAndBackAndEndsWithTheObstacle) {
  auto* block = Add(content::DynamicObstacleTemplate({-2.f, 2.f, 4.f, engine::Ease::Linear, 0.f}));
  manager->OnInitialize();
  // A reference into the obstacle, not to be read once the block is destroyed below.
  engine::Transform& mover = *block->movingObject;
  EXPECT_NEAR(mover.LocalPosition().x, -2.f, 1e-4f);
  Step(30);  // half of the 4 m at 4 m/s
  EXPECT_NEAR(mover.LocalPosition().x, 0.f, 0.05f);
  Step(30);
  EXPECT_NEAR(mover.LocalPosition().x, 2.f, 0.05f);
  // 45 frames are 0.75 s, so 3 m back from x 2 gives -1.
  Step(45);  // and three quarters of the way back
  EXPECT_NEAR(mover.LocalPosition().x, -1.f, 0.05f);
  EXPECT_TRUE(block->IsPatrolling());
  scene.Destroy(&block->sceneObject());
  // Nothing is asserted here: the frames only have to run through without the patrol reaching for
  // its destroyed mover.
  Step(2);
}

TEST_F(ObstacleTest, ABandTilesItsArrowsByLengthScrollsThemAndKeepsItsOwnMaterial) {
  auto* forward = Add(content::SpeedBandTemplate(ObstacleSpeedBand::Direction::Forward, 10.f, 3.f));
  auto* backward = Add(content::SpeedBandTemplate(ObstacleSpeedBand::Direction::Backward, 5.f, 2.f), vec3(0.f, 0.f, 30.f));
  manager->OnInitialize();
  const engine::PropertyId map{"_DoubleColorMap"};

  // Lengths 10 and 5 give 4 and 2 repeats, one arrow tile for each 2.5 units of band.
  EXPECT_FLOAT_EQ(forward->SlideMaterialRuntime()->GetTextureScale(map).y, 4.f);
  EXPECT_FLOAT_EQ(backward->SlideMaterialRuntime()->GetTextureScale(map).y, 2.f);
  EXPECT_EQ(forward->SpeedBandDirection(), game::IPlayerObstacle::SlideDirection::Forward);
  EXPECT_EQ(backward->SpeedBandDirection(), game::IPlayerObstacle::SlideDirection::Backward);
  // The backward strip is turned half round, each strip scaled to its band.
  EXPECT_NEAR(Angle(backward->visualRenderer->transform().LocalRotation(), engine::AngleAxis(180.f, vec3(0, 1, 0))), 0.f, 1e-3f);
  EXPECT_NEAR(Angle(forward->visualRenderer->transform().LocalRotation(), engine::Identity()), 0.f, 1e-3f);
  // Width goes to x and length to z, the reverse of the order in which the template takes them.
  EXPECT_EQ(backward->visualRenderer->transform().LocalScale(), vec3(2.f, 1.f, 5.f));
  // Each draws its own copy of its direction's material.
  for (ObstacleSpeedBand* band : {forward, backward}) {
    const auto& source = band == forward ? band->forwardMaterial : band->backwardMaterial;
    // Pointers are compared, so equal contents would not pass for a separate copy. Scrolling a
    // shared material would move the arrows of the other bands that draw it.
    EXPECT_NE(band->SlideMaterialRuntime(), source);
    EXPECT_EQ(band->visualRenderer->SharedMaterial(), band->SlideMaterialRuntime());
    EXPECT_EQ(band->SlideMaterialRuntime()->GetColor("_Color"), source->Color());
  }

  // Laid out again (a level refresh), a running band keeps drawing its own copy.
  manager->OnLevelRefresh(nullptr);
  EXPECT_EQ(forward->visualRenderer->SharedMaterial(), forward->SlideMaterialRuntime());
  Step(1);
  // One frame at 60 a second: 1.5 / 60 = 0.025, downward.
  EXPECT_NEAR(forward->SlideMaterialRuntime()->GetTextureOffset(map).y, -0.025f, 1e-5f);
  Step(59);  // 1.5 units a second, kept within one unit (with the sign of the dividend)
  // After 60 frames the sum is -1.5, which wraps to -0.5. A wrap that rounds down would give 0.5
  // instead.
  EXPECT_NEAR(forward->SlideMaterialRuntime()->GetTextureOffset(map).y, -0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(forward->SlideMaterialRuntime()->GetTextureOffset(map).x, 0.f);

  // A weak pointer does not keep the material alive, so it expires only if nothing else still owns
  // the copy after the band is gone.
  std::weak_ptr<engine::Material> copy = forward->SlideMaterialRuntime();
  scene.Destroy(&forward->sceneObject());
  Step();
  EXPECT_TRUE(copy.expired());
}

}  // namespace
