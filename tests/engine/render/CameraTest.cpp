// Camera projection maths against hand-computed cases (no GL needed).
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

class CameraMaths : public testing_support::SceneFixture {
 protected:
  engine::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.f)) {
    engine::SceneObject* object = scene.CreateObject("Camera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = 90.f;
    camera->SetScreenSize(200, 100);
    return camera;
  }
};

TEST_F(CameraMaths, WorldToScreenMatchesHandComputedPoints) {
  engine::Camera* camera = MakeCamera({0.f, 1.f, -2.f});
  // fov 90: at depth d the screen spans +-d vertically and +-2d horizontally (aspect 2).
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  const Case cases[] = {
      {{0.f, 1.f, 2.f}, {100.f, 50.f, 4.f}},   // straight ahead: centre
      {{4.f, 3.f, 2.f}, {150.f, 25.f, 4.f}},   // right and up: x grows, y shrinks (y down)
      {{-8.f, -3.f, 2.f}, {0.f, 100.f, 4.f}},  // bottom-left corner
  };
  for (const Case& c : cases) {
    const glm::vec3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    const glm::vec3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, c.world), 0.f, 1e-4f);
  }
}

TEST_F(CameraMaths, OrthographicCameraSeesTheSameBoxAtEveryDepth) {
  engine::Camera* camera = MakeCamera({0.f, 1.f, -2.f});
  camera->orthographic = true;
  camera->orthographicSize = 4.f;  // 8 units high, 16 wide at aspect 2
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  const Case cases[] = {
      {{0.f, 1.f, 2.f}, {100.f, 50.f, 4.f}},
      {{4.f, 3.f, 2.f}, {150.f, 25.f, 4.f}},
      {{4.f, 3.f, 98.f}, {150.f, 25.f, 100.f}},  // far away, same place on screen
      {{-8.f, -3.f, 10.f}, {0.f, 100.f, 12.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
    const glm::vec3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(s), c.world), 0.f, 1e-3f);
  }
}

TEST_F(CameraMaths, TurnedCameraLooksAlongItsForward) {
  // Turned 90 degrees about up: looking along +x, with -z on the right... +z on its left.
  engine::Camera* camera = MakeCamera({0.f, 0.f, 0.f}, {0.f, 90.f, 0.f});
  const glm::vec3 ahead = camera->WorldToScreenPoint({5.f, 0.f, 0.f});
  EXPECT_NEAR(ahead.x, 100.f, 1e-3f);
  EXPECT_NEAR(ahead.y, 50.f, 1e-3f);
  EXPECT_NEAR(ahead.z, 5.f, 1e-4f);
  // The camera's right is world -z (the right of +x when +y is up in this left-handed world).
  EXPECT_GT(camera->WorldToScreenPoint({5.f, 0.f, -1.f}).x, 100.f);
  // Behind the camera: negative depth.
  EXPECT_LT(camera->WorldToScreenPoint({-5.f, 0.f, 0.f}).z, 0.f);
}

}  // namespace
