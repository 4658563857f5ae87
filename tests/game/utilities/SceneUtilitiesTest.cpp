#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/ui/UIRect.h"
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
  EXPECT_FALSE(game::SceneObjectExtensionMethods::TryGetComponentInParent(*scene.CreateObject("Lone"), found));
  EXPECT_EQ(found, nullptr);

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
  Step(7);
  EXPECT_EQ(completed, 1);
  EXPECT_GT(updates, 0);
  EXPECT_GE(ticks, 2);
  const int before = ticks;
  scene.Destroy(owner);
  Step(10);
  EXPECT_EQ(ticks, before);
}

TEST_F(SceneUtilities, AnchoredPositionFallsBackWhenTheRectHasNoLayout) {
  auto* rect = scene.CreateObject("Rect")->AddComponent<engine::ui::UIRect>();
  const engine::vec2 fallback(5.f, 6.f);
  EXPECT_EQ(game::UIUtilities::CalculateAnchoredPosition(*rect, nullptr, {100.f, 200.f}, fallback), fallback);
  EXPECT_TRUE(log.Contains("CalculateAnchoredPosition failed for position (100, 200)", engine::LogLevel::Error));
}

TEST(ColorUtilities, HsvRoundTripsAndColourTests) {
  const engine::vec4 orange(1.f, 0.5f, 0.f, 0.25f);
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
  EXPECT_TRUE(GenericUtilities::IsApproximatelyBlack({0.03f, 0.f, 0.01f, 0.f}));
  EXPECT_FALSE(GenericUtilities::IsApproximatelyBlack({0.031f, 0.f, 0.f, 1.f}));
  EXPECT_TRUE(GenericUtilities::IsApproximatelyWhite({0.97f, 1.f, 0.99f, 0.f}));
}

}  // namespace
