// Every text of the interface fits its box, and every box the window, at the window sizes a player
// may have: a tall phone, a large phone, a landscape desktop window and a square one. The texts are
// checked with long values in them (a late level, a large balance, the finish title, the bonus).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/level/GameplayController.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class TextFit : public ui_testing::InterfaceFixture,
                public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(TextFit, EveryTextFitsItsBoxAndTheWindow) {
  const glm::ivec2 window = GetParam();
  engine::Input::SetScreenSize(window.x, window.y);
  prefs().SetInt(game::PlayerPrefKeys::LinearLevelIndex, 98);  // "Level 99"
  prefs().SetFloat(game::PlayerPrefKeys::MainWallet, 1234567.f);
  Build();
  engine::ui::UISystem::Of(scene)->SetWindowSizeOverride(glm::vec2(window));
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  // The finish title of this level, and the bonus button with the largest amount it may show.
  scene.FindFirstOfType<game::GameplayController>()->OnGameplayFinished.Invoke(true);
  settings->ShowPaused();
  Step(2);

  int checked = 0;
  for (engine::ui::Text* text : scene.FindAllOfType<engine::ui::Text>(true)) {
    if (text->GetText().empty()) continue;
    // Texts on world canvases (gate panels, the mini game's gate) stand in the level, not on the window.
    const auto* canvas = text->sceneObject().GetComponentInParent<engine::ui::Canvas>();
    if (canvas && canvas->mode == engine::ui::CanvasMode::World) continue;
    auto* rect = text->sceneObject().GetComponent<engine::ui::UIRect>();
    const std::string where = text->sceneObject().Name() + " \"" + text->GetText() + "\"";
    const glm::vec2 need = text->PreferredSize(), box = rect->Size();
    EXPECT_LE(need.x, box.x + 0.5f) << where;
    EXPECT_LE(need.y, box.y + 0.5f) << where;
    const engine::ui::RectArea onScreen = rect->SpaceBounds();
    EXPECT_GE(onScreen.min.x, -0.5f) << where;
    EXPECT_GE(onScreen.min.y, -0.5f) << where;
    EXPECT_LE(onScreen.max.x, window.x + 0.5f) << where;
    EXPECT_LE(onScreen.max.y, window.y + 0.5f) << where;
    ++checked;
  }
  EXPECT_GT(checked, 25);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TextFit,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1280, 720),
                                           glm::ivec2(720, 720)));

}  // namespace
