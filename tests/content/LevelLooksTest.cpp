// The level's looks that follow play: sparks at every hit, the passed pre-ending blocks hidden and
// the win moment at the end of the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scene/HitSparks.h"
#include "content/scene/PassedLooksHider.h"
#include "content/scene/WinMoment.h"
#include "content/templates/TemplateShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/ending/CenteredEndingArea.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace {

using game::ProjectileHitTargetKind;
using game::TagsAndLayers;
using namespace weapon_testing;

class LevelLooksTest : public game_testing::TunedGameFixture {};

// Each deflected hit throws one burst where the shot was, fading into the colour of what it struck;
// a shot stopped on its way to the runner throws none. The buffer is sized before the first hit and
// never grows, however many hits come at once.
TEST_F(LevelLooksTest, EveryDeflectedHitThrowsSparksOfWhatItStruck) {
  auto* sparks = scene.CreateObject("Looks")->AddComponent<content::HitSparks>();
  Step();
  const engine::ParticleSystem& particles = *sparks->Particles();
  const std::size_t room = particles.Particles().capacity();
  EXPECT_GE(room, static_cast<std::size_t>(content::HitSparks::kMaxSparks));

  for (const ProjectileHitTargetKind kind : {ProjectileHitTargetKind::Enemy, ProjectileHitTargetKind::MathGate,
                                             ProjectileHitTargetKind::PreEndingBreakable}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto* box = MakeBox(scene, TagsAndLayers::EnemyLayerIndex(), engine::vec3(0.f, 1.f, 3.f), engine::vec3(4.f, 2.f, 0.1f));
    AddTarget(box->sceneObject(), kind);
    Step();
    LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 60.f, 50.f, false);
    Step(6);
    EXPECT_EQ(particles.ParticleCount(), 0) << "a shot stopped on its way in";
    LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 60.f, 50.f, true);
    Step(4);
    ASSERT_EQ(particles.ParticleCount(), content::HitSparks::kSparksPerHit);
    const engine::vec4 into = content::HitSparks::ColorOf(kind);
    for (const engine::Particle& p : particles.Particles()) {
      EXPECT_NEAR(p.position.z, 3.f, 1.5f);  // at the hit, not at the origin
      EXPECT_LE(p.startColor.b, std::max(into.b, 0.8f) + 1e-4f);
      EXPECT_GE(p.startColor.b, std::min(into.b, 0.8f) - 1e-4f);
    }
    Step(40);  // the sparks die out
    EXPECT_EQ(particles.ParticleCount(), 0);
    scene.Destroy(&box->sceneObject());
    Step();
  }
  for (int i = 0; i < 3 * content::HitSparks::kMaxSparks / content::HitSparks::kSparksPerHit; ++i)
    sparks->Burst(engine::vec3(0.f), ProjectileHitTargetKind::SwordGate);
  EXPECT_EQ(particles.ParticleCount(), content::HitSparks::kMaxSparks);
  EXPECT_EQ(particles.Particles().capacity(), room);
}

// The blocks of the pre-ending grid are laid by their road, not placed like the other elements: the
// side columns the runner has broken past stop drawing too, turret and number with them.
TEST_F(LevelLooksTest, PassedPreEndingBlocksStopDrawing) {
  engine::SceneObject* runner = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* turret = nullptr;
  content::PassedLooksHider* hider = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    auto* eye = scene.CreateObject("Camera");
    eye->transform().SetPositionAndRotation({0.f, 4.f, -7.f}, engine::LookRotation({0.f, -0.3f, 1.f}));
    auto* camera = eye->AddComponent<engine::Camera>();
    runner = scene.CreateObject("Runner");
    auto* level = scene.CreateObject("Level");
    auto* block = scene.CreateObject("PreEndingBreakable", scene.CreateObject("PreEndingRoad", level));
    block->transform().SetPosition({3.f, 0.f, 5.f});
    block->AddComponent<game::PreEndingRoadBreakable>();
    body = content::AddPart(scene, block, engine::Shape::Box, {0.f, 1.f, 0.f}, glm::vec3(2.f), {0.1f, 0.5f, 1.f, 1.f})
               ->GetComponent<engine::MeshRenderer>();
    auto* top = scene.CreateObject("Turret", block);
    turret = content::AddPart(scene, top, engine::Shape::Cylinder, {0.f, 2.5f, 0.f}, glm::vec3(0.5f), {1.f, 0.5f, 0.1f, 1.f})
                 ->GetComponent<engine::MeshRenderer>();
    hider = scene.CreateObject("Hider")->AddComponent<content::PassedLooksHider>();
    hider->camera = camera;
    hider->runner = [runner] { return &runner->transform(); };
    hider->Track(*level);
  }
  Step(2);
  EXPECT_TRUE(body->Enabled());
  runner->transform().SetPosition({0.f, 0.f, 8.f});  // through the grid, the block beside and behind
  Step(2);
  EXPECT_FALSE(body->Enabled());
  EXPECT_FALSE(turret->Enabled());
}

}  // namespace

namespace {

// The end of the road is a win on the road itself: the moment the ending area starts its
// celebration, confetti flies in front of the camera and the runner's body hops and turns, and the
// body is back where it stood, facing its way, before the finish is reported.
TEST_F(LevelLooksTest, TheEndOfTheRoadThrowsConfettiAndTheRunnerCelebrates) {
  game::CenteredEndingArea* ending = nullptr;
  engine::SceneObject* body = nullptr;
  content::WinMoment* win = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    auto* eye = scene.CreateObject("Camera");
    eye->transform().SetPositionAndRotation({0.f, 4.f, -7.f}, engine::LookRotation({0.f, -0.3f, 1.f}));
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* area = scene.CreateObject("EndingArea");
    ending = area->AddComponent<game::CenteredEndingArea>();
    ending->movementStartPoint = &scene.CreateObject("Start", area)->transform();
    ending->movementFinishPoint = &scene.CreateObject("Finish", area)->transform();
    ending->movementFinishPoint->SetLocalPosition({0.f, 0.f, 15.f});
    body = scene.CreateObject("Look", scene.CreateObject("Runner"));
    win = scene.CreateObject("Looks")->AddComponent<content::WinMoment>();
    win->camera = camera;
    win->runnerBody = [body] { return &body->transform(); };
  }
  win->Follow(ending);
  Step(5);
  for (const auto& confetti : win->Confetti()) EXPECT_EQ(confetti.Get()->ParticleCount(), 0);
  bool finished = false;
  ending->StartEndingAnimation([&finished] { finished = true; });
  Step(2);
  float highest = 0.f;
  for (const auto& confetti : win->Confetti()) {
    ASSERT_GT(confetti.Get()->ParticleCount(), 0);
    // In front of the camera, not at the far end of the road.
    EXPECT_LT(confetti.Get()->transform().Position().z, 0.f);
  }
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    highest = std::max(highest, body->transform().LocalPosition().y);
  }
  EXPECT_GT(highest, 0.3f);
  EXPECT_FALSE(finished) << "the finish waits for the moment";
  Step(15);
  EXPECT_NEAR(body->transform().LocalPosition().y, 0.f, 1e-3f);
  EXPECT_NEAR(std::fabs(glm::dot(body->transform().LocalRotation(), engine::Identity())), 1.f, 1e-3f);
}

}  // namespace
