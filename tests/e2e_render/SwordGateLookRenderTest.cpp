// The sword gate look drawn offscreen at phone size (540x960) as the runner sees it from a few
// metres back: the frame in the sword gate colour, the two level numbers in large white figures,
// the progress bar filling green as shots land, and the row of boxes with their gold rims.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/templates/GameSprites.h"
#include "content/templates/SwordGates.h"
#include "content/templates/Swords.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class SwordGateLookRender : public render_test::GlSceneTest {
 protected:
  SwordGateLookRender() {
    content::HandInGameSprites();
    game::GameConfigs configs;
    configs.SwordGateProgressPerLevel = {10, 20};
    configs.SwordGateBodyMaterial = engine::Material::Create(engine::ShaderKind::Unlit, {0.62f, 0.36f, 0.9f, 1.f});
    game::GameConfigs::InstallCopy(configs);
    gunData = scene.CreateObject("Gun data")->AddComponent<game::GunDataCollectionManager>();
    gunData->mainGunDataCollection.gunVisualTemplates = content::SwordTemplates();
    gunData->Initialize();
    game::SwordGateGameplay::GunDataCollectionManagerSource() = [this] { return gunData; };
    auto* camera = scene.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    const glm::vec3 eye(0.f, 2.f, -6.5f);
    camera->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 1.8f, 0.f) - eye));
    manager = content::BuildSwordGateManager(scene, nullptr);
    gate = engine::Spawn(content::SwordGateTemplate(1, 3), &manager->sceneObject());
    manager->OnInitialize();
  }
  ~SwordGateLookRender() override {
    scene.DestroyAll();
    game::SwordGateGameplay::GunDataCollectionManagerSource() = nullptr;
    game::GameConfigs::ClearInstance();
  }

  static int Count(const engine::ImageRGBA& frame, const std::function<bool(const glm::vec3&)>& match) {
    int count = 0;
    for (int y = 0; y < frame.height; y += 2)
      for (int x = 0; x < frame.width; x += 2) count += match(PixelColor(frame, x, y));
    return count;
  }
  static bool Purple(const glm::vec3& c) { return c.b > c.g + 0.3f && c.r > c.g + 0.15f; }
  static bool White(const glm::vec3& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
  static bool Green(const glm::vec3& c) { return c.g > 0.8f && c.r < 0.45f && c.b < 0.5f; }
  static bool Gold(const glm::vec3& c) { return c.r > 0.9f && c.g > 0.65f && c.g < 0.9f && c.b < 0.35f; }

  game::GunDataCollectionManager* gunData = nullptr;
  game::SwordGateManager* manager = nullptr;
  game::SwordGate* gate = nullptr;
};

TEST_F(SwordGateLookRender, TheGateShowsItsFrameLevelsBarAndBoxes) {
  const engine::ImageRGBA empty = Frame();
  if (const char* dir = std::getenv("DR_SHOT_DIR")) engine::WritePng(empty, std::string(dir) + "/sword_gate.png");
  // The frame's posts and bar in the sword gate colour.
  EXPECT_GT(Count(empty, Purple), 800);
  // Three boxes with gold rims.
  EXPECT_GT(Count(empty, Gold), 150);
  EXPECT_LT(Count(empty, Green), 20);

  // Half a bar of progress shows as green.
  gate->IncreaseProgress(5.f, glm::vec3(0.f, 1.f, 0.f));
  const int green = Count(Frame(), Green);
  EXPECT_GT(green, 150);

  // The level numbers and box numbers are large white figures: without them, far fewer white pixels.
  const int white = Count(Frame(), White);
  gate->currentLevelText->SetText("");
  gate->nextLevelText->SetText("");
  const int withoutLevels = Count(Frame(), White);
  EXPECT_GT(white, withoutLevels + 150) << white << " vs " << withoutLevels;
}

}  // namespace
