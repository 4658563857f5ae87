// The pre-ending grid drawn offscreen at phone size (540x960) as the chase camera sees it coming up the
// road: two rows of bright blue blocks across the road, each with its turret on top and its health in
// a large white number on the face toward the runner, and the high-score sign's gold flag at the left
// edge of the second row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/PreEnding.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/HighScoreTracker.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

constexpr const char* kLevel = R"({"format": 1, "ID": 961, "roads": [
    {"kind": "spline", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 30], "width": 6}]},
    {"kind": "preEnding", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 35], "width": 6}]},
    {"kind": "ending", "finish": [0, 0, 15], "width": 6}]})";

class PreEndingRender : public render_test::GlSceneTest {
 protected:
  PreEndingRender() {
    engine::Prefs::Main().Open(temp.path() / "prefs.sqlite3");
    game::GameConfigs configs;
    configs.PreEndingRoadDepth = {2};
    configs.PreEndingRoadBreakableHealth = {10, 15};
    game::GameConfigs::InstallCopy(configs);
  }
  ~PreEndingRender() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
    engine::Prefs::Main().Close();
  }

  struct Counts {
    int block = 0, flag = 0;
  };
  static Counts Count(const engine::ImageRGBA& frame) {
    Counts n;
    for (int y = 0; y < frame.height; y += 2)
      for (int x = 0; x < frame.width; x += 2) {
        const glm::vec3 c = PixelColor(frame, x, y);
        n.block += c.b > 0.6f && c.b > c.r + 0.35f && c.g < c.b - 0.1f;
        n.flag += c.r > 0.7f && c.g > 0.5f && c.b < 0.3f;
      }
    return n;
  }
  // Pixels that are near white with the numbers and a good deal darker (the number plates) without.
  static int LetterPixels(const engine::ImageRGBA& with, const engine::ImageRGBA& without) {
    int n = 0;
    for (int y = 0; y < with.height; y += 2)
      for (int x = 0; x < with.width; x += 2) {
        const glm::vec3 a = PixelColor(with, x, y), b = PixelColor(without, x, y);
        n += a.r > 0.75f && a.g > 0.75f && a.b > 0.75f && a.r > b.r + 0.4f;
      }
    return n;
  }
};

TEST_F(PreEndingRender, BlocksAreDrawnBrightWithTheirHealthNumbersAndTheSignStandsBeside) {
  game::RunnerLevel* level = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    auto* cameraObject = scene.CreateObject("Camera");
    // Behind and above the runner, 10 m before the first row.
    const glm::vec3 eye(0.f, 4.2f, 26.f);
    cameraObject->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 0.8f, 42.f) - eye));
    cameraObject->AddComponent<engine::Camera>();
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
    const content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(kLevel), "render.json");
    ASSERT_TRUE(parse.level);
    level = engine::Spawn(content::MakeLevelTemplate(*parse.level));
    ASSERT_NE(level, nullptr);
  }
  level->Initialize();
  level->UpdateAttackerContainerManagersTurretVisualLevel(0);
  game::PreEndingSplineRoad* road = level->roadManager->PreEndingRoad();
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->PreEndingRoadBreakables.size(), 6u);
  EXPECT_EQ(road->PreEndingRoadBreakables[0]->healthText->text, "10");
  auto* tracker = scene.CreateObject("HighScore")->AddComponent<game::HighScoreTracker>();
  content::SetUpHighScoreSign(*tracker);
  tracker->SetPreEndingHighscoreDepthIndex(1);
  ASSERT_NE(tracker->TryCreateHighScoreSign(level), nullptr);

  Frame();
  const engine::ImageRGBA with = Frame();
  if (const char* dump = std::getenv("DR_DUMP_LOOKS")) engine::WritePng(with, std::string(dump) + "_pre_ending.png");
  const Counts shown = Count(with);
  for (const auto& block : road->PreEndingRoadBreakables) block->healthText->text.clear();
  Frame();
  const engine::ImageRGBA without = Frame();
  // Every other pixel counted: the blocks cover a good part of the picture, the numbers read large,
  // and the flag shows.
  EXPECT_GT(shown.block, 3000);
  EXPECT_GT(LetterPixels(with, without), 150);
  EXPECT_GT(shown.flag, 150);
}

}  // namespace
