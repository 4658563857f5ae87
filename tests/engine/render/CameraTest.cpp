// Camera projection maths against hand-computed cases (no GL needed).
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewFrustum.h"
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

TEST_F(CameraMaths, FrustumSeesSpheresInsideTheViewAndNotBehindBeyondOrBeside) {
  engine::Camera* camera = MakeCamera({0.f, 0.f, 0.f});  // fov 90, aspect 2: at depth d, +-2d by +-d
  camera->farClipPlane = 100.f;
  const auto frustum = engine::ViewFrustum::FromViewProjection(camera->ViewProjection());
  struct Case {
    glm::vec3 center;
    float radius;
    bool visible;
  };
  const Case cases[] = {
      {{0.f, 0.f, 10.f}, 1.f, true},      // ahead
      {{0.f, 0.f, -10.f}, 1.f, false},    // behind
      {{0.f, 0.f, -1.f}, 1.5f, true},     // behind, but reaching past the near plane
      {{0.f, 0.f, 102.f}, 1.f, false},    // beyond the far plane
      {{0.f, 0.f, 100.5f}, 1.f, true},    // straddling it
      {{25.f, 0.f, 10.f}, 1.f, false},    // right of the view (its edge at x = 20)
      {{20.5f, 0.f, 10.f}, 1.f, true},    // just over the edge, reaching in
      {{0.f, 12.f, 10.f}, 1.f, false},    // above (its edge at y = 10)
  };
  for (const Case& c : cases)
    EXPECT_EQ(frustum.SphereVisible(c.center, c.radius), c.visible) << c.center.x << " " << c.center.y << " " << c.center.z;
}

TEST_F(CameraMaths, MainCameraIsTheOldestEnabledOneAndItsFrustumFollowsIt) {
  EXPECT_EQ(engine::Camera::Main(scene), nullptr);
  EXPECT_EQ(engine::ViewFrustum::OfMainCamera(scene), nullptr);
  engine::Camera* first = MakeCamera({0.f, 0.f, 0.f});
  engine::Camera* second = MakeCamera({0.f, 0.f, 0.f}, {0.f, 180.f, 0.f});  // looking the other way
  EXPECT_EQ(engine::Camera::Main(scene), first);
  EXPECT_TRUE(engine::ViewFrustum::OfMainCamera(scene)->SphereVisible({0.f, 0.f, 10.f}, 1.f));
  first->sceneObject().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(scene), second);
  EXPECT_FALSE(engine::ViewFrustum::OfMainCamera(scene)->SphereVisible({0.f, 0.f, 10.f}, 1.f));
  first->sceneObject().SetActive(true);
  EXPECT_EQ(engine::Camera::Main(scene), first);
  scene.DestroyNow(&first->sceneObject());
  EXPECT_EQ(engine::Camera::Main(scene), second);
  // A camera of another scene is not this scene's.
  engine::Scene other;
  EXPECT_EQ(engine::Camera::Main(other), nullptr);
}
