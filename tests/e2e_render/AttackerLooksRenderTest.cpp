// The road's attackers drawn offscreen at phone size (540x960) as the chase camera sees them coming up
// the road: a soldier in his red vest with his health in a large white number over his head, and a
// road turret with its orange head on its dark plinth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/templates/Enemies.h"
#include "content/templates/Turrets.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameConfigs.h"
#include "game/elements/Enemy.h"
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
  void AddCamera() {
    auto* cameraObject = scene.CreateObject("Camera");
    const glm::vec3 eye(0.f, 4.f, -4.f);
    cameraObject->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 1.f, 8.f) - eye));
    cameraObject->AddComponent<engine::Camera>();
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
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
