// The road's attackers drawn offscreen at phone size (540x960) as the chase camera sees them coming up
// the road: a soldier in his red vest with his health in a large white number over his head, and a
// road turret with its orange head on its dark plinth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/templates/Enemies.h"
#include "content/templates/Turrets.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/Enemy.h"
#include "game/player/seams/EnemyBody.h"
#include "game/elements/RoadTurret.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisualController.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

// What a pixel shows, counted over every other pixel of a frame.
struct Counts {
  int vest = 0, white = 0, head = 0, plinth = 0;
};

Counts Count(const engine::ImageRGBA& frame) {
  Counts n;
  for (int y = 0; y < frame.height; y += 2)
    for (int x = 0; x < frame.width; x += 2) {
      const glm::vec3 c = PixelColor(frame, x, y);
      n.vest += c.r > 0.5f && c.g < 0.25f && c.b < 0.25f;
      n.white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      n.head += c.r > 0.6f && c.g > 0.2f && c.g < 0.6f && c.b < 0.2f;  // the first look's orange head
      n.plinth += c.r < 0.3f && c.g < 0.3f && c.b < 0.4f && c.b > c.r;
    }
  return n;
}

class AttackerLooksRender : public render_test::GlSceneTest {
 protected:
  AttackerLooksRender() { game::GameConfigs::InstallCopy(game::GameConfigs{}); }
  ~AttackerLooksRender() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }

  // The chase view: 4 m up and 4 m behind the runner, looking at a point 8 m ahead.
  engine::Camera* AddCamera() {
    auto* cameraObject = scene.CreateObject("Camera");
    const glm::vec3 eye(0.f, 4.f, -4.f);
    cameraObject->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 1.f, 8.f) - eye));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
    return camera;
  }

  static void Dump(const engine::ImageRGBA& frame, const char* name) {
    if (const char* dump = std::getenv("DR_DUMP_LOOKS")) engine::WritePng(frame, std::string(dump) + name);
  }
};

TEST_F(AttackerLooksRender, ASoldierShowsHisVestAndHisHealthInLargeNumbers) {
  game::Enemy* enemy = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    AddCamera();
    enemy = engine::Spawn(content::EnemyTemplate());
    ASSERT_NE(enemy, nullptr);
    // 6 m up the road, facing the runner as a level places him.
    enemy->transform().SetPositionAndRotation(glm::vec3(0.f, 0.f, 6.f), engine::AngleAxis(180.f, glm::vec3(0.f, 1.f, 0.f)));
    enemy->health = 48.f;
  }
  enemy->Initialize();  // as the enemy manager does: his hands take the rifle's grips
  enemy->Revalidate();
  ASSERT_NE(enemy->healthDisplayer, nullptr);
  EXPECT_EQ(enemy->healthDisplayer->text, "48");

  Frame();
  const engine::ImageRGBA with = Frame();
  Dump(with, "_enemy.png");
  const Counts shown = Count(with);
  enemy->healthDisplayer->text.clear();
  Frame();
  const Counts blank = Count(Frame());
  EXPECT_GT(shown.vest, 150);
  EXPECT_GT(shown.white, blank.white + 100);
}

// Skin, as the soldier's lit hands show it (not the sky, the vest or the rifle).
bool Skin(const glm::vec3& c) { return c.r > 0.55f && c.g > 0.4f && c.b > 0.25f && c.r > c.g + 0.08f && c.g > c.b + 0.05f; }
// Anything but the sky's blue.
bool Figure(const glm::vec3& c) { return !(c.b > 0.75f && c.b > c.r + 0.12f); }

// Skin pixels within `radius` pixels of where `world` shows.
int SkinAround(const engine::ImageRGBA& frame, const engine::Camera& camera, const glm::vec3& world, int radius = 5) {
  const glm::vec3 p = camera.WorldToScreenPoint(world);
  int n = 0;
  for (int y = int(p.y) - radius; y <= int(p.y) + radius; ++y)
    for (int x = int(p.x) - radius; x <= int(p.x) + radius; ++x)
      n += x >= 0 && y >= 0 && x < frame.width && y < frame.height && Skin(PixelColor(frame, x, y));
  return n;
}

// The first and last rows of the picture the figure covers (the health number cleared first).
struct Rows {
  int top, bottom;
  int Height() const { return bottom - top + 1; }
};
Rows FigureRows(const engine::ImageRGBA& frame) {
  Rows rows{frame.height, -1};
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; x += 2)
      if (Figure(PixelColor(frame, x, y))) {
        rows = {std::min(rows.top, y), std::max(rows.bottom, y)};
        break;
      }
  return rows;
}

TEST_F(AttackerLooksRender, AStrafingSoldierHoldsHisRifleInBothHandsAndAKilledOneFallsOnHisBack) {
  game::Enemy* enemy = nullptr;
  engine::Camera* camera = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    camera = AddCamera();
    enemy = engine::Spawn(content::EnemyTemplate());
    ASSERT_NE(enemy, nullptr);
    enemy->transform().SetPositionAndRotation(glm::vec3(0.f, 0.f, 5.f), engine::AngleAxis(180.f, glm::vec3(0.f, 1.f, 0.f)));
  }
  enemy->Initialize();  // the hands take the grips
  ASSERT_NE(enemy->playerAnimatorController, nullptr);
  ASSERT_TRUE(enemy->gunLeftHandPoint && enemy->gunRightHandPoint);
  enemy->playerAnimatorController->SetMovingAnim(true);  // strafing as a level's moving soldier does
  enemy->healthDisplayer->text.clear();
  for (int i = 0; i < 20; ++i) Frame();
  const engine::ImageRGBA strafing = Frame();
  Dump(strafing, "_enemy_strafing.png");
  const glm::vec3 grips[2] = {enemy->gunLeftHandPoint->Position(), enemy->gunRightHandPoint->Position()};
  for (const glm::vec3& grip : grips) EXPECT_GT(SkinAround(strafing, *camera, grip), 6);
  const Counts standing = Count(strafing);
  EXPECT_GT(standing.vest, 150);

  enemy->OnProjectileHit(enemy->transform().Position(), 100.f);
  for (int i = 0; i < 40; ++i) Frame();  // fallen, not yet sinking
  const engine::ImageRGBA dead = Frame();
  Dump(dead, "_enemy_dead.png");
  for (const glm::vec3& grip : grips) EXPECT_LE(SkinAround(dead, *camera, grip), 2);  // the hands let go
  // Lying on his back: the top of him is down by more than half his standing height.
  const Rows up = FigureRows(strafing), down = FigureRows(dead);
  EXPECT_GT(up.Height(), 100);
  EXPECT_GT(down.top, up.top + up.Height() / 2);
  EXPECT_LT(Count(dead).vest, standing.vest / 4);  // the vest takes the dead grey
}

TEST_F(AttackerLooksRender, ARoadTurretShowsItsHeadOnItsPlinth) {
  game::RoadTurret* mount = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    AddCamera();
    mount = engine::Spawn(content::RoadTurretTemplate());
    ASSERT_NE(mount, nullptr);
    mount->transform().SetPositionAndRotation(glm::vec3(0.f, 0.f, 8.f), engine::AngleAxis(180.f, glm::vec3(0.f, 1.f, 0.f)));
  }
  mount->Initialize();
  ASSERT_NE(mount->turret, nullptr);
  ASSERT_NE(mount->turret->turretVisualController, nullptr);
  mount->turret->turretVisualController->SetActiveVisualLevel(0);

  Frame();
  const engine::ImageRGBA with = Frame();
  Dump(with, "_turret.png");
  const Counts shown = Count(with);
  EXPECT_GT(shown.head, 200);
  EXPECT_GT(shown.plinth, 200);
  mount->sceneObject().SetActive(false);
  Frame();
  const Counts gone = Count(Frame());
  EXPECT_LT(gone.head + gone.plinth, 20);
}

}  // namespace
