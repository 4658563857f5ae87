// Both looks of the player drawn offscreen from behind, as the chase view sees it: the sword in hand
// shows as a patch of its blade colour, which is nowhere in the picture without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/guns/GunDataVisual.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

// The steel sword's glowing blade (unlit, so the colour reaches the screen as it is).
const glm::vec3 kBlade{0.82f, 0.9f, 1.f};

class PlayerLooksRender : public render_test::GlSceneTest {
 protected:
  PlayerLooksRender() { game::GameConfigs::InstallCopy(game::GameConfigs{}); }
  ~PlayerLooksRender() override { game::GameConfigs::ClearInstance(); }

  // Pixels of the blade's colour in `with` that the picture `without` the sword does not have there.
  static int SwordPixels(const engine::ImageRGBA& with, const engine::ImageRGBA& without) {
    int count = 0;
    for (int y = 0; y < with.height; y += 2)
      for (int x = 0; x < with.width; x += 2) {
        const glm::vec3 a = render_test::PixelColor(with, x, y), b = render_test::PixelColor(without, x, y);
        if (glm::all(glm::lessThan(glm::abs(a - kBlade), glm::vec3(0.05f))) && glm::length(a - b) > 0.08f) ++count;
      }
    return count;
  }

  // The player with one look shown and the steel sword in its hold, the camera behind and above.
  game::GunDataVisual* StageLook(bool hand) {
    engine::Scene::BuildScope build(scene);
    auto* cameraObject = scene.CreateObject("Camera");
    cameraObject->transform().SetPosition({0.f, 4.f, -5.f});
    cameraObject->transform().LookAt({0.f, 1.3f, 1.f});
    cameraObject->AddComponent<engine::Camera>();
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
    game::MainPlayerController* player = engine::Spawn(content::MainPlayerTemplate());
    game::MainPlayerControllerVisualBase* look = hand ? player->handVisual : player->humanoidVisual;
    (hand ? player->humanoidVisual : player->handVisual)->SetActiveState(false);
    look->Initialize();
    look->ChangeSwordHoldingModeToRun(true);
    return engine::Spawn(content::SwordTemplates()[0], &look->swordHoldReferenceTransform->sceneObject());
  }
};

TEST_F(PlayerLooksRender, BothLooksShowTheSwordInHand) {
  for (bool hand : {true, false}) {
    SCOPED_TRACE(hand ? "hand" : "humanoid");
    scene.DestroyAll();
    game::GunDataVisual* sword = StageLook(hand);
    ASSERT_NE(sword, nullptr);
    sword->SetActiveState(true);  // held: no badge
    Frame();
    const engine::ImageRGBA with = Frame();
    if (const char* dump = std::getenv("DR_DUMP_LOOKS"))
      engine::WritePng(with, std::string(dump) + (hand ? "_hand.png" : "_humanoid.png"));
    sword->sceneObject().SetActive(false);
    Frame();
    const engine::ImageRGBA without = Frame();
    // About a thousand pixels of a 540x960 picture (every other pixel counted): a blade you see at once.
    EXPECT_GT(SwordPixels(with, without), 250);
    EXPECT_EQ(SwordPixels(without, without), 0);
  }
}

}  // namespace
