/*
 * Checks small helper functions on real scenes: renderer bounds, child and parent lookups,
 * transform setters, timers, canvas coordinates and colours. The scene tests share a fixture that
 * gives each one a new scene, a Step call to run frames and a log to search. Work that is put off,
 * such as child removal and timers, shows its result once Step has run. The colour test needs no
 * scene, so it does without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/utilities/ColorUtilities.h"
#include "game/utilities/GenericUtilities.h"
#include "game/utilities/SceneObjectExtensionMethods.h"
#include "game/utilities/TimerExtensions.h"
#include "game/utilities/UIUtilities.h"
#include "tests/support/SceneFixture.h"

using game::GenericUtilities;

namespace {

class SceneUtilities : public testing_support::SceneFixture {};

struct Marker final : engine::Component {};

TEST_F(SceneUtilities, RendererBoundsCoverEveryRendererBelow) {
  engine::SceneObject* root = scene.CreateObject("Root");
  EXPECT_EQ(GenericUtilities::CalculateCumulativeRendererBounds(*root).Size(), engine::vec3(0.f));
  auto mesh = engine::Mesh::Create(engine::MakeBox(engine::vec3(1.f)));
  auto material = engine::Material::Create(engine::ShaderKind::Lit);
  engine::SceneObject* a = scene.CreateObject("A", root);
  a->AddComponent<engine::MeshRenderer>(mesh, material);
  a->transform().SetPosition({-2.f, 0.f, 0.f});
  engine::SceneObject* b = scene.CreateObject("B", a);
  b->AddComponent<engine::MeshRenderer>(mesh, material);
  // SetPosition is in world space, so A's offset of -2 is not added to B. The boxes reach half a
  // unit each way: A spans x -2.5 to -1.5 and B 2.5 to 3.5. B is a grandchild of the root, so 3.5
  // is reached only by searching past direct children.
  b->transform().SetPosition({3.f, 1.f, 0.f});
  const engine::Bounds box = GenericUtilities::CalculateCumulativeRendererBounds(*root);
  EXPECT_FLOAT_EQ(box.Min().x, -2.5f);
  EXPECT_FLOAT_EQ(box.Max().x, 3.5f);
  EXPECT_FLOAT_EQ(box.Max().y, 1.5f);
}

TEST_F(SceneUtilities, ChildrenGoAtTheEndOfTheFrameAndParentsAreSearched) {
  engine::SceneObject* root = scene.CreateObject("Root");
  root->AddComponent<Marker>();
  engine::SceneObject* child = scene.CreateObject("Child", root);
  scene.CreateObject("Other", root);
  Marker* found = nullptr;
  EXPECT_TRUE(game::SceneObjectExtensionMethods::TryGetComponentInParent(child->transform(), found));
  EXPECT_EQ(found, root->GetComponent<Marker>());
  // A failed search must also clear the output, which still holds the root's marker from the call
  // above.
  EXPECT_FALSE(game::SceneObjectExtensionMethods::TryGetComponentInParent(*scene.CreateObject("Lone"), found));
  EXPECT_EQ(found, nullptr);

  // Destruction waits for the end of the frame, so both children still count until Step has run
  // one.
  GenericUtilities::DestroyAllChildren(root->transform());
  EXPECT_EQ(root->transform().ChildCount(), 2u);
  Step(1);
  EXPECT_EQ(root->transform().ChildCount(), 0u);
}

TEST_F(SceneUtilities, LocalTransformHelpers) {
  engine::SceneObject* parent = scene.CreateObject("Parent");
  parent->transform().SetPosition({10.f, 0.f, 0.f});
  engine::SceneObject* o = scene.CreateObject("O", parent);
  o->transform().SetLocalPosition({1.f, 2.f, 3.f});
  // The parent stands at x 10, so local (1, 2, 3) is world (11, 2, 3), and only y changes here.
  // The parent has no offset in y, so local y then reads 7 as well.
  GenericUtilities::SetPositionY(o->transform(), 7.f);
  EXPECT_EQ(o->transform().Position(), engine::vec3(11.f, 7.f, 3.f));
  GenericUtilities::SetLocalPositionX(o->transform(), 0.f);
  GenericUtilities::SetLocalScaleZ(o->transform(), 4.f);
  EXPECT_EQ(o->transform().LocalPosition(), engine::vec3(0.f, 7.f, 3.f));
  EXPECT_EQ(o->transform().LocalScale(), engine::vec3(1.f, 1.f, 4.f));
  GenericUtilities::ResetLocalTransformation(o->transform());
  EXPECT_EQ(o->transform().Position(), engine::vec3(10.f, 0.f, 0.f));
  EXPECT_EQ(o->transform().LocalScale(), engine::vec3(1.f));
}

TEST_F(SceneUtilities, AttachedTimersDieWithTheirOwner) {
  engine::SceneObject* owner = scene.CreateObject("Owner");
  auto* marker = owner->AddComponent<Marker>();
  int completed = 0, updates = 0, ticks = 0;
  game::TimerExtensions::AttachTimer(*marker, 0.1f, [&] { ++completed; }, [&](float) { ++updates; });
  game::TimerExtensions::AttachTimer(*marker, 0.05f, [&] { ++ticks; }, {}, true, true);
  // Seven frames of 1/60 s make about 0.117 s, enough for the 0.1 s timer to finish once and the
  // 0.05 s timer to fire twice.
  Step(7);
  EXPECT_EQ(completed, 1);
  EXPECT_GT(updates, 0);
  EXPECT_GE(ticks, 2);
  const int before = ticks;
  scene.Destroy(owner);
  // Ten more frames are about 0.167 s, over three periods of the repeating timer, so one that
  // outlived its owner would raise the count.
  Step(10);
  EXPECT_EQ(ticks, before);
}

TEST_F(SceneUtilities, AnchoredPositionFallsBackWhenTheRectHasNoLayout) {
  auto* rect = scene.CreateObject("Rect")->AddComponent<engine::ui::UIRect>();
  const engine::vec2 fallback(5.f, 6.f);
  EXPECT_EQ(game::UIUtilities::CalculateAnchoredPosition(*rect, nullptr, {100.f, 200.f}, fallback), fallback);
  EXPECT_TRUE(log.Contains("CalculateAnchoredPosition failed for position (100, 200)", engine::LogLevel::Error));
}

TEST_F(SceneUtilities, AnchoredPositionSeesAWorldCanvasThroughItsCamera) {
  auto& ui = engine::ui::UISystem::Install(scene);
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0.f, 2.f, 0.f});
  camera->SetScreenSize(540, 960);
  engine::ui::UIRect* screen = engine::ui::CreateCanvas(scene, "Hud");
  // A world canvas 10 m ahead facing the camera, 1 unit = 1 cm, with a panel 50 up-right of its centre.
  engine::ui::UIRect* world = engine::ui::CreateCanvas(scene, "Label", engine::ui::CanvasMode::World);
  world->sizeDelta = {400.f, 200.f};
  world->transform().SetPosition({0.f, 2.f, 10.f});
  world->transform().SetLocalScale(engine::vec3(0.01f));
  auto* panel = scene.CreateObject("Panel", &world->sceneObject())->AddComponent<engine::ui::UIRect>();
  panel->anchoredPosition = {50.f, 50.f};
  ui.Layout();

  // The pixel where the world point 1 m right and 0.25 m up of the canvas centre is seen.
  const engine::vec3 seen = camera->WorldToScreenPoint({1.f, 2.25f, 10.f});
  // No real conversion below gives this fallback, so a case that wrongly falls back cannot pass.
  const engine::vec2 pixel(seen.x, seen.y), fallback(-7.f, -7.f);
  // The seen point lies 1 m and 0.25 m from the world canvas centre, which at 0.01 m per unit is
  // (100, 25). Measured from the panel's centre at (50, 50) it is (50, -25). On the screen canvas
  // the centre is pixel (270, 480), window y grows downwards and so is flipped, and dividing by
  // scale 0.5 doubles both values.
  const struct {
    const char* name;
    const engine::ui::UIRect* parent;
    const engine::Camera* camera;
    engine::vec2 expected;
  } cases[] = {
      {"world canvas root", world, camera, {100.f, 25.f}},
      {"world canvas child", panel, camera, {50.f, -25.f}},
      {"world canvas without a camera", world, nullptr, fallback},
      // A screen canvas is in window pixels whatever the camera: 540x960 is canvas scale 0.5.
      {"screen canvas", screen, camera, {(pixel.x - 270.f) * 2.f, (480.f - pixel.y) * 2.f}},
      {"screen canvas without a camera", screen, nullptr, {(pixel.x - 270.f) * 2.f, (480.f - pixel.y) * 2.f}},
  };
  for (const auto& c : cases) {
    const engine::vec2 got = game::UIUtilities::CalculateAnchoredPosition(*c.parent, c.camera, pixel, fallback);
    EXPECT_NEAR(got.x, c.expected.x, 0.05f) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 0.05f) << c.name;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // the canvas without a camera

  // Behind the camera, a world canvas cannot be seen.
  world->transform().SetPosition({0.f, 2.f, -10.f});
  ui.Layout();
  EXPECT_EQ(game::UIUtilities::CalculateAnchoredPosition(*world, camera, pixel, fallback), fallback);
}

TEST(ColorUtilities, HsvRoundTripsAndColourTests) {
  const engine::vec4 orange(1.f, 0.5f, 0.f, 0.25f);
  // Hue is stored as a fraction of a turn: green is halfway between blue's 0 and red's 1, giving
  // 30 of 360 degrees, about 0.083. Alpha passes through unchanged.
  const engine::vec4 hsv = game::ColorUtilities::RGBToHSV(orange);
  EXPECT_NEAR(hsv.x, 30.f / 360.f, 1e-6f);
  EXPECT_FLOAT_EQ(hsv.y, 1.f);
  EXPECT_FLOAT_EQ(hsv.z, 1.f);
  EXPECT_FLOAT_EQ(hsv.w, 0.25f);
  const engine::vec4 back = game::ColorUtilities::HSVToRGB(hsv);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], orange[i], 1e-5f);
  EXPECT_EQ(game::ColorUtilities::HSVToRGB(engine::vec3(0.f, 0.f, 2.f)), engine::vec4(1.f));  // no HDR values
  const engine::vec4 random = game::ColorUtilities::RandomColor();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(random[i] >= 0.f && random[i] <= 1.f);
  // The limit of 0.03 per channel is inclusive, and an alpha of 0 does not stop a colour from
  // counting as black or white.
  EXPECT_TRUE(GenericUtilities::IsApproximatelyBlack({0.03f, 0.f, 0.01f, 0.f}));
  EXPECT_FALSE(GenericUtilities::IsApproximatelyBlack({0.031f, 0.f, 0.f, 1.f}));
  EXPECT_TRUE(GenericUtilities::IsApproximatelyWhite({0.97f, 1.f, 0.99f, 0.f}));
}

}  // namespace
