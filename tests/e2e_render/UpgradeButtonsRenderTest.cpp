// The upgrade buttons drawn offscreen at phone size (540x960) over the menu: a row of five coloured
// buttons low on the screen, each with its name, level and price in white.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scene/UpgradeButtonsStandIn.h"
#include "content/templates/GameSprites.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradeItems.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class UpgradeButtonsRender : public render_test::GlSceneTest {
 protected:
  UpgradeButtonsRender() {
    engine::Prefs::Main().Open(temp.path() / "prefs.sqlite3");
    content::HandInGameSprites();
    {
      engine::Scene::BuildScope scope(scene);
      scene.CreateObject("Camera")->AddComponent<engine::Camera>();
      manager = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
      auto asset = std::make_shared<game::GameConfigs>();
      asset->StartingMoney = 100;
      manager->gameConfigs = asset;
      controller = scene.CreateObject("Upgrades")->AddComponent<game::UpgradesController>();
      controller->AllUpgradeItems = game::MakeBuiltInUpgradeItems();
    }
    standIn = content::BuildUpgradeButtons(scene, *controller);
    Step(1);
    manager->InitializeAfterLoading();
    controller->Initialize(*manager->MainWallet(), 100);
    manager->PrepareGameplay();
  }
  ~UpgradeButtonsRender() override {
    scene.DestroyAll();
    engine::Prefs::Main().Close();
    game::GameConfigs::ClearInstance();
  }

  game::GameManager* manager = nullptr;
  game::UpgradesController* controller = nullptr;
  content::UpgradeButtonsStandIn* standIn = nullptr;
};

TEST_F(UpgradeButtonsRender, TheRowShowsEachItemInItsColourWithWhiteText) {
  const engine::ImageRGBA frame = Frame();
  if (const char* dir = std::getenv("DR_SHOT_DIR")) engine::WritePng(frame, std::string(dir) + "/upgrade_buttons.png");
  ASSERT_EQ(standIn->Buttons().size(), 5u);
  for (const auto& entry : standIn->Buttons()) {
    SCOPED_TRACE(entry.item->Key());
    const engine::ui::RectArea box = entry.button->GetComponent<engine::ui::UIRect>()->SpaceBounds();
    ASSERT_GE(box.min.x, 0.f);
    ASSERT_LE(box.max.x, static_cast<float>(frame.width));
    int fill = 0, white = 0, samples = 0;
    const glm::vec3 expected = glm::vec3(entry.background->color);
    for (int y = static_cast<int>(box.min.y) + 8; y < static_cast<int>(box.max.y) - 8; y += 2)
      for (int x = static_cast<int>(box.min.x) + 8; x < static_cast<int>(box.max.x) - 8; x += 2) {
        const glm::vec3 c = PixelColor(frame, x, y);
        ++samples;
        fill += glm::all(glm::lessThan(glm::abs(c - expected), glm::vec3(0.06f)));
        white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    EXPECT_GT(fill, samples / 2);      // the button in its own colour
    EXPECT_GT(white, samples / 40);    // its three lines of text
  }
  // Hidden in gameplay: the same place shows the scene behind.
  const engine::ui::RectArea power = standIn->Buttons().front().button->GetComponent<engine::ui::UIRect>()->SpaceBounds();
  const glm::vec3 shown = PixelColor(frame, static_cast<int>(power.Center().x), static_cast<int>(power.min.y) + 10);
  manager->StartGameplay();
  const engine::ImageRGBA gameplay = Frame();
  const glm::vec3 hidden = PixelColor(gameplay, static_cast<int>(power.Center().x), static_cast<int>(power.min.y) + 10);
  EXPECT_GT(glm::length(shown - hidden), 0.2f);
}

}  // namespace
