// The world's looks drawn offscreen at phone size (540x960) from a chase camera: each level wears the
// theme of its number (sky, ground and road colours), what the runner has passed never covers the
// runner, and movers stand on a blob shadow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/CoreObjects.h"
#include "content/scene/LevelBuilder.h"
#include "content/scene/LevelThemeLook.h"
#include "content/scene/PassedLooksHider.h"
#include "content/templates/BlobShadow.h"
#include "content/templates/TemplateShapes.h"
#include "content/templates/WorldMaterials.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/LevelManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using glm::vec3;
using render_test::PixelColor;

constexpr const char* kLooksLevel = R"({"format": 1, "ID": 971, "roads": [
    {"kind": "spline", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 80], "width": 6}]},
    {"kind": "ending", "finish": [0, 0, 15], "width": 6}]})";

float Distance(const vec3& a, const vec3& b) { return glm::length(a - b); }

class LevelLooksRender : public render_test::GlSceneTest {
 protected:
  LevelLooksRender() {
    engine::Prefs::Main().Open(temp.path() / "prefs.sqlite3");
    game::GameConfigs::InstallCopy(game::GameConfigs{});
  }
  ~LevelLooksRender() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
    content::ApplyWorldColors(game::LevelThemeConfigs{});  // the world materials outlive the scene
    engine::Prefs::Main().Close();
  }

  // A chase camera 7 m behind and 4 m above the road point at `z`, looking 10 m ahead of it.
  engine::Camera* AddCamera(float z) {
    auto* object = scene.CreateObject("Camera");
    const vec3 eye(0.f, 4.f, z - 7.f);
    object->transform().SetPositionAndRotation(eye, engine::LookRotation(vec3(0.f, 0.5f, z + 10.f) - eye));
    scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
    return object->AddComponent<engine::Camera>();
  }
};

game::LevelThemeConfigs Theme(const char* name, vec3 sky, vec3 ground, vec3 road) {
  game::LevelThemeConfigs theme;
  theme.name = name;
  theme.skyboxColorTop = glm::vec4(sky, 1.f);
  theme.skyboxColorBottom = theme.fogColor = glm::vec4(sky * 0.9f, 1.f);
  theme.groundColor = glm::vec4(ground, 1.f);
  theme.roadColor = glm::vec4(road, 1.f);
  return theme;
}

TEST_F(LevelLooksRender, EachLevelWearsTheThemeOfItsNumber) {
  game::LevelManager* levels = nullptr;
  content::LevelThemeLook* look = nullptr;
  const game::LevelThemeConfigs warm = Theme("Warm", {0.95f, 0.55f, 0.3f}, {0.9f, 0.75f, 0.45f}, {0.45f, 0.2f, 0.2f});
  const game::LevelThemeConfigs cold = Theme("Cold", {0.3f, 0.5f, 0.95f}, {0.9f, 0.95f, 1.f}, {0.2f, 0.3f, 0.6f});
  {
    engine::Scene::BuildScope build(scene);
    look = scene.CreateObject("Looks")->AddComponent<content::LevelThemeLook>();
    look->camera = AddCamera(10.f);
    content::AddGround(scene);
    const content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(kLooksLevel), "looks.json");
    ASSERT_TRUE(parse.level);
    levels = scene.CreateObject("Levels")->AddComponent<game::LevelManager>();
    levels->levelDatas.push_back({parse.level->id, content::MakeLevelTemplate(*parse.level)});
    look->levelManager = levels;
    look->themes.levelsPerTheme = 2;
    look->themes.themes = {warm, cold};
  }
  // Levels 1 and 2 wear the first theme, 3 and 4 the second, 5 the first again.
  for (const auto& [levelNumber, theme, other] :
       {std::tuple{2, &warm, &cold}, std::tuple{3, &cold, &warm}, std::tuple{5, &warm, &cold}}) {
    SCOPED_TRACE(levelNumber);
    levels->SetLinearLevelIndex(levelNumber - 1);
    ASSERT_NE(levels->CreateLevel(levels->LinearLevelIndex()), nullptr);
    Frame();
    const engine::ImageRGBA frame = Frame();
    if (const char* dump = std::getenv("DR_DUMP_LOOKS"))
      engine::WritePng(frame, std::string(dump) + "_theme_level_" + std::to_string(levelNumber) + ".png");
    EXPECT_TRUE(render_test::ColorNear(frame, 270, 2, vec3(theme->skyboxColorTop), 0.05f));
    // The road under the camera and the ground beside it, lit, are nearer their theme's colour.
    const vec3 road = PixelColor(frame, 270, 900), ground = PixelColor(frame, 20, 500);
    EXPECT_LT(Distance(road, vec3(theme->roadColor)), Distance(road, vec3(other->roadColor)));
    EXPECT_LT(Distance(ground, vec3(theme->groundColor)), Distance(ground, vec3(other->groundColor)));
  }
}

// A gate the runner has just run through stands between the chase camera and the runner: once it
// is a metre behind, it is no longer drawn, and the runner shows where it stood.
TEST_F(LevelLooksRender, WhatTheRunnerPassedDoesNotCoverIt) {
  engine::Camera* camera = nullptr;
  engine::SceneObject* runner = nullptr;
  engine::SceneObject* gate = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    camera = AddCamera(0.f);
    runner = scene.CreateObject("Runner");
    content::AddPart(scene, runner, engine::Shape::Box, {0.f, 0.9f, 0.f}, {0.6f, 1.8f, 0.6f}, {0.1f, 0.9f, 0.1f, 1.f},
                     engine::ShaderKind::Unlit);
    auto* level = scene.CreateObject("Level");
    gate = scene.CreateObject("Gate", level);
    gate->AddComponent<game::RunnerLevelObjectTransform>();
    gate->transform().SetPosition({0.f, 0.f, -2.5f});
    content::AddPart(scene, gate, engine::Shape::Box, {0.f, 1.5f, 0.f}, {5.f, 3.f, 0.3f}, {0.9f, 0.1f, 0.1f, 1.f},
                     engine::ShaderKind::Unlit);
    auto* hider = scene.CreateObject("Hider")->AddComponent<content::PassedLooksHider>();
    hider->camera = camera;
    hider->runner = [runner] { return &runner->transform(); };
    hider->Track(*level);
  }
  const vec3 at = camera->WorldToScreenPoint(runner->transform().Position() + vec3(0.f, 0.9f, 0.f));
  Frame();
  const engine::ImageRGBA frame = Frame();
  const vec3 seen = PixelColor(frame, static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_GT(seen.g, 0.7f) << "the runner's middle shows " << seen.r << ", " << seen.g << ", " << seen.b;
  EXPECT_LT(seen.r, 0.3f);

  // Carried back ahead of the runner (a crate riding its belt on), it is drawn again.
  gate->transform().SetPosition({0.f, 0.f, 4.f});
  Frame();
  const vec3 side = camera->WorldToScreenPoint({1.8f, 1.5f, 4.f});  // the gate beside the runner
  const vec3 again = PixelColor(Frame(), static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(again.r, 0.7f) << "beside the runner shows " << again.r << ", " << again.g << ", " << again.b;
}

TEST_F(LevelLooksRender, AMoverStandsOnItsBlobShadow) {
  engine::Camera* camera = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    camera = AddCamera(0.f);
    content::AddGround(scene);
    auto* mover = scene.CreateObject("Mover");
    mover->transform().SetPosition({1.5f, 0.f, 0.f});
    content::AddBlobShadow(scene, mover, 0.5f);
  }
  const auto pixel = [&](float x) {
    const vec3 at = camera->WorldToScreenPoint({x, 0.f, 0.f});
    return PixelColor(Frame(), static_cast<int>(at.x), static_cast<int>(at.y));
  };
  Frame();
  const vec3 under = pixel(1.5f), beside = pixel(-1.5f);
  // Darker than the same ground a few metres away, yet still the ground's hue (a shade, not a hole).
  EXPECT_LT(under.g, beside.g * 0.8f);
  EXPECT_GT(under.g, beside.g * 0.4f);
}

}  // namespace
