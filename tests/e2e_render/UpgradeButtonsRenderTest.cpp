// The upgrade buttons drawn offscreen at phone size (540x960) over the menu: a row of five coloured
// buttons low on the screen, each with its name, level and price in white.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/templates/GameSprites.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "tests/content/UpgradeMenuScene.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class UpgradeButtonsRender : public render_test::GlSceneTest {
 protected:
  UpgradeButtonsRender() : menu(scene, 100) {
    engine::Prefs::Main().Open(temp.path() / "prefs.sqlite3");
    content::HandInGameSprites();
    scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    Step(1);
    menu.EnterMenu();
  }
  ~UpgradeButtonsRender() override {
    scene.DestroyAll();
    engine::Prefs::Main().Close();
    game::GameConfigs::ClearInstance();
  }

  upgrade_testing::UpgradeMenuScene menu;
  game::GameManager* manager = menu.manager;
  content::UpgradeButtonsStandIn* standIn = menu.standIn;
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
