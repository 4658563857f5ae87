// The level's looks that follow play: sparks at every hit, and the passed pre-ending blocks hidden.
#include <gtest/gtest.h>

#include "content/scene/HitSparks.h"
#include "content/scene/PassedLooksHider.h"
#include "content/templates/TemplateShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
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
