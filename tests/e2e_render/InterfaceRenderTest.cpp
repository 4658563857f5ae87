// The interface drawn offscreen over the main scene, as a player sees it at 540x960: the menu's HUD
// and start button, and the fail panel that a flow setting FinishFail shows (its red title and blue
// retry button). With DR_UI_SHOTS set to a folder, the frames are written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/render/ImageRGBA.h"
#include "game/core/GameManager.h"
#include "tests/game/GameFixture.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using game::GameState;

class InterfaceRender : public game_testing::GameFixture {
 protected:
  InterfaceRender() { render_test::Platform(); }

  // Frames drawn and presented, as the game's loop does (each draw begins a fresh frame).
  void Play(int frames) {
    for (int f = 0; f < frames; ++f) {
      Step(1);
      render_test::Platform().Present();
    }
  }
  // The main scene, offscreen, played into its menu.
  game::GameManager* BuildToMenu() {
    engine::AppOptions options;
    options.mode = engine::RunMode::Offscreen;
    if (!content::BuildMainScene(scene, options, content::LaunchSettings{})) return nullptr;
    auto* game = scene.FindFirstOfType<game::GameManager>();
    for (int f = 0; f < 120 && game->CurrentGameState() != GameState::Menu; ++f) Play(1);
    Play(5);
    return game->CurrentGameState() == GameState::Menu ? game : nullptr;
  }

  engine::ImageRGBA Frame(const char* name) {
    Step(1);
    engine::ImageRGBA image = render_test::Platform().CaptureFrame();
    render_test::Platform().Present();
    if (const char* dir = std::getenv("DR_UI_SHOTS")) {
      EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(dir) / (std::string(name) + "-540x960.png")));
    }
    return image;
  }

  // Pixels within `tolerance` of `colour` in the rows [top, bottom).
  static int CountNear(const engine::ImageRGBA& image, int top, int bottom, const glm::vec3& colour, float tolerance) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.width; ++x)
        if (glm::all(glm::lessThan(glm::abs(render_test::PixelColor(image, x, y) - colour), glm::vec3(tolerance)))) ++count;
    return count;
  }
};

// While loading, the loading screen is all there is: no offer card (nor its dim) over it before the
// offers are tied to their panels.
TEST_F(InterfaceRender, TheLoadingScreenShowsNoOfferCard) {
  engine::AppOptions options;
  options.mode = engine::RunMode::Offscreen;
  ASSERT_TRUE(content::BuildMainScene(scene, options, content::LaunchSettings{}));
  auto* game = scene.FindFirstOfType<game::GameManager>();
  Play(3);
  ASSERT_EQ(game->CurrentGameState(), GameState::Loading);
  const engine::ImageRGBA loading = Frame("loading");
  EXPECT_GT(CountNear(loading, 0, 960, {0.16f, 0.36f, 0.72f}, 0.03f), 540 * 960 / 2) << "the loading blue, undimmed";
  EXPECT_LT(CountNear(loading, 300, 700, {0.97f, 0.97f, 1.f}, 0.02f), 500) << "no white card";
}

TEST_F(InterfaceRender, TheMenuShowsItsHudAndTheFailPanelItsTitleAndRetryButton) {
  game::GameManager* game = BuildToMenu();
  ASSERT_NE(game, nullptr);
  const engine::ImageRGBA menu = Frame("menu-test");
  // The coin of the money counter in the top band, the white "Tap to play" inside the screen, and
  // the level behind (the grass), not the loading screen.
  EXPECT_LT(CountNear(menu, 300, 960, {0.16f, 0.36f, 0.72f}, 0.03f), 2000) << "the loading screen still shows";
  EXPECT_GT(CountNear(menu, 20, 90, {0.965f, 0.769f, 0.192f}, 0.08f), 100);
  EXPECT_GT(CountNear(menu, 200, 290, {1.f, 1.f, 1.f}, 0.06f), 500);

  game->OnGameStateChanged.Invoke(GameState::Gameplay, GameState::FinishFail);
  Play(2);
  const engine::ImageRGBA fail = Frame("fail");
  EXPECT_GT(CountNear(fail, 230, 310, {1.f, 0.45f, 0.4f}, 0.08f), 500);  // "Level failed"
  EXPECT_TRUE(render_test::ColorNear(fail, 150, 630, {0.2f, 0.55f, 0.95f}, 0.05f));  // the retry button
}

// From level 2 on the menu shows its upgrade row along the bottom, each button in its item's colour
// (none greyed: the wallet holds enough for each) with its price band in the item's second colour.
TEST_F(InterfaceRender, TheMenuOfALaterLevelShowsEachUpgradeInItsColourAtTheBottom) {
  prefs().SetInt("LinearLevelIndex", 1);
  prefs().SetFloat("MainWallet", 1000.f);  // every button can be bought, so none is greyed
  game::GameManager* game = BuildToMenu();
  ASSERT_NE(game, nullptr);
  const engine::ImageRGBA menu = Frame("menu-level-2");
  const glm::vec3 power{0.93f, 0.29f, 0.25f}, rate{1.f, 0.66f, 0.13f}, range{0.2f, 0.78f, 0.42f};
  for (const glm::vec3& colour : {power, rate, range})
    EXPECT_GT(CountNear(menu, 770, 950, colour, 0.04f), 300) << colour.r << " " << colour.g << " " << colour.b;
  // The band: the lowest fifth of each card, below the pale inner panel and clear of the level badge.
  const glm::vec3 powerBand{0.62f, 0.1f, 0.2f}, rateBand{0.85f, 0.36f, 0.05f}, rangeBand{0.05f, 0.5f, 0.35f};
  for (const glm::vec3& colour : {powerBand, rateBand, rangeBand})
    EXPECT_GT(CountNear(menu, 895, 935, colour, 0.04f), 1500) << colour.r << " " << colour.g << " " << colour.b;
  for (const glm::vec3& colour : {power, rate, range})
    EXPECT_LT(CountNear(menu, 895, 935, colour, 0.04f), 100) << "no band in the first colour";
}

}  // namespace
