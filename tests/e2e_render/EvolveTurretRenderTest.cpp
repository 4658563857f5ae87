// The evolve turret drawn offscreen at phone size (540x960) as the chase camera sees it coming up the
// road: the bright green crates fill the middle of the picture with their health in large white
// numbers, and the turret shows above them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/templates/EvolveTurrets.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class EvolveTurretRender : public render_test::GlSceneTest {
 protected:
  EvolveTurretRender() {
    game::GameConfigs configs;
    configs.EvolveTurretArmyCratesHealths = {12.f, 24.f};
    configs.EvolveTurretArmyCratesEvolveValues = {10.f, 20.f};
    game::GameConfigs::InstallCopy(configs);
  }
  ~EvolveTurretRender() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }

  struct Counts {
    int crate = 0, letters = 0;
  };
  static Counts Count(const engine::ImageRGBA& frame) {
    Counts n;
    for (int y = 0; y < frame.height; y += 2)
      for (int x = 0; x < frame.width; x += 2) {
        const glm::vec3 c = PixelColor(frame, x, y);
        n.crate += c.g > c.r + 0.25f && c.g > c.b + 0.25f;
        n.letters += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    return n;
  }
};

TEST_F(EvolveTurretRender, CratesAreDrawnBrightWithTheirHealthNumbers) {
  game::EvolveTurret* mount = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    auto* cameraObject = scene.CreateObject("Camera");
    const glm::vec3 eye(0.f, 4.f, -4.f);
    cameraObject->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 1.f, 8.f) - eye));
    cameraObject->AddComponent<engine::Camera>();
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
    // Standing 12 m up the road, turned to face the runner as the level places it.
    mount = engine::Spawn(content::EvolveTurretTemplate({}));
    ASSERT_NE(mount, nullptr);
    mount->transform().SetPositionAndRotation(glm::vec3(0.f, 0.f, 12.f), engine::AngleAxis(180.f, glm::vec3(0.f, 1.f, 0.f)));
  }
  mount->Revalidate();
  mount->Initialize();
  ASSERT_EQ(mount->evolveTurretArmyCrates.size(), 3u);
  EXPECT_EQ(mount->evolveTurretArmyCrates[0]->healthText->text, "12");

  Frame();
  const engine::ImageRGBA with = Frame();
  if (const char* dump = std::getenv("DR_DUMP_LOOKS")) engine::WritePng(with, std::string(dump) + "_evolve_turret.png");
  const Counts shown = Count(with);
  for (auto* crate : mount->evolveTurretArmyCrates) crate->healthText->text.clear();
  Frame();
  const Counts blank = Count(Frame());
  // Every other pixel counted: the crates cover a good part of the picture, the numbers read large.
  EXPECT_GT(shown.crate, 3000);
  EXPECT_GT(shown.letters, blank.letters + 150);
}

}  // namespace
