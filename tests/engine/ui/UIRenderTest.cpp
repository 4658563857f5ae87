// Offscreen pixels of the UI: a half-filled image, a transparent group, a text where it belongs.
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIFactory.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using namespace engine::ui;
using ui_test::RectOf;
using glm::vec3;

class UIRenderTest : public ui_test::UiFixture {
 protected:
  UIRenderTest() : platform(&render_test::Platform()) {
    ui->SetWindowSizeOverride(std::nullopt);  // the window's own size
  }
  engine::ImageRGBA Frame() {
    Step(1);
    engine::ImageRGBA image = platform->CaptureFrame();
    platform->Present();
    return image;
  }
  static vec3 At(const engine::ImageRGBA& image, int x, int y) { return render_test::PixelColor(image, x, y); }
  static bool Near(const vec3& a, const vec3& b, float tolerance = 0.04f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(tolerance)));
  }

  engine::SdlPlatform* platform;
};

TEST_F(UIRenderTest, HalfFilledImageShowsColourOnlyOnItsFilledHalf) {
  ASSERT_EQ(platform->Width(), 540);
  // 400x200 units at scale 0.5: pixels 170..370 by 430..530.
  Image* image = AddImage("Fill", {0, 0}, {400, 200}, nullptr, {1, 0, 0, 1});
  image->type = ImageType::Filled;
  image->SetFillAmount(0.5f);
  const engine::ImageRGBA frame = Frame();
  for (int x : {175, 220, 265}) EXPECT_TRUE(Near(At(frame, x, 480), {1, 0, 0})) << "filled at x " << x;
  for (int x : {275, 320, 365}) EXPECT_FALSE(Near(At(frame, x, 480), {1, 0, 0}, 0.3f)) << "empty at x " << x;
  EXPECT_FALSE(Near(At(frame, 220, 425), {1, 0, 0}, 0.3f)) << "above the image";
}

// A UI image with a material: the two-colour map puts the vertices' second colour where the map is
// red, spread over the image (not the atlas); the shine brightens a band at its location. Points
// stay clear of the edges, where the small white sprite fades into its padding.
TEST_F(UIRenderTest, ImageMaterialTwoColourMapAndShine) {
  // 400x200 units at scale 0.5: pixels 170..370 by 430..530.
  Image* image = AddImage("Badge", {0, 0}, {400, 200}, nullptr, {0, 0, 1, 1});
  image->SetSprite("white");
  image->meshModifier = [](UIMesh& mesh) {
    for (UIVertex& v : mesh.vertices) v.color2 = {1, 1, 0, 1};
  };
  engine::ImageRGBA map(2, 1);  // left half red, right half black
  map.At(0, 0)[0] = 255;
  map.At(0, 0)[3] = map.At(1, 0)[3] = 255;
  image->material = engine::Material::Create(engine::ShaderKind::Unlit);
  image->material->SetTexture("_DoubleColorMap", engine::Renderer::Current().CreateTexture(map, false));
  const engine::ImageRGBA twoColour = Frame();
  for (int x : {200, 230, 260}) EXPECT_TRUE(Near(At(twoColour, x, 480), {1, 1, 0})) << "second colour at x " << x;
  for (int x : {280, 310, 340}) EXPECT_TRUE(Near(At(twoColour, x, 480), {0, 0, 1})) << "first colour at x " << x;

  image->meshModifier = nullptr;
  image->color = {0.2f, 0.2f, 0.2f, 1.f};
  image->material = engine::Material::Create(engine::ShaderKind::Unlit);
  image->material->SetFloat("_ShineLocation", 0.5f);
  const engine::ImageRGBA shine = Frame();
  EXPECT_GT(At(shine, 270, 480).r, 0.6f) << "the band crosses the middle";
  EXPECT_TRUE(Near(At(shine, 195, 515), {0.2f, 0.2f, 0.2f})) << "a corner away from the band";
  image->material->SetFloat("_ShineLocation", 0.1f);
  EXPECT_TRUE(Near(At(Frame(), 270, 480), {0.2f, 0.2f, 0.2f})) << "the band moved away";
  image->material = nullptr;
  EXPECT_TRUE(Near(At(Frame(), 270, 480), {0.2f, 0.2f, 0.2f}));
}

// A particle system under the canvas draws in the canvas's order: over the image before it, under
// the image after it, at its place in canvas units.
TEST_F(UIRenderTest, ParticlesUnderACanvasDrawInItsOrder) {
  AddImage("Before", {0, 0}, {600, 600}, nullptr, {0, 0, 1, 1});
  UIRect* holder = CreateRect(*canvas, "Confetti", {10, 10});
  holder->anchoredPosition = {-100, 0};  // pixel (220, 480)
  auto* particles = holder->sceneObject().AddComponent<engine::ParticleSystem>();
  particles->rateOverTime = 0.f;
  particles->startSpeed = {0.f, 0.f};
  particles->startSize = {160.f, 160.f};  // 80 px across: pixels 180..260
  particles->startLifetime = {100.f, 100.f};
  particles->startColor = {1, 0, 0, 1};
  particles->Emit(1);
  AddImage("After", {-100, -60}, {400, 60}, nullptr, {0, 1, 0, 1});  // pixels 130..310 by 495..525
  const engine::ImageRGBA frame = Frame();
  EXPECT_TRUE(Near(At(frame, 220, 470), {1, 0, 0})) << "over the earlier image";
  EXPECT_TRUE(Near(At(frame, 220, 505), {0, 1, 0})) << "under the later image";
  EXPECT_TRUE(Near(At(frame, 300, 470), {0, 0, 1})) << "only where the particle is";
}

TEST_F(UIRenderTest, TransparentGroupHidesItsChildren) {
  Image* panel = AddImage("Panel", {0, 0}, {300, 300}, nullptr, {0, 1, 0, 1});
  Image* child = AddImage("Child", {0, 0}, {100, 100}, RectOf(panel), {0, 0, 1, 1});
  auto* group = panel->sceneObject().AddComponent<UIGroup>();
  const engine::ImageRGBA shown = Frame();
  EXPECT_TRUE(Near(At(shown, 270, 480), {0, 0, 1}));
  EXPECT_TRUE(Near(At(shown, 320, 480), {0, 1, 0}));

  group->SetAlpha(0.f);
  const engine::ImageRGBA hidden = Frame();
  panel->sceneObject().SetActive(false);
  const engine::ImageRGBA absent = Frame();
  for (int x : {270, 320})
    EXPECT_TRUE(Near(At(hidden, x, 480), At(absent, x, 480), 0.01f)) << "x " << x << ": the hidden group leaves the frame as it was";

  // Half alpha blends half of the child's colour over the background.
  panel->sceneObject().SetActive(true);
  group->SetAlpha(0.5f);
  child->color = {1, 1, 1, 1};
  panel->color = {1, 1, 1, 0};
  const engine::ImageRGBA half = Frame();
  const vec3 expected = (At(absent, 270, 480) + vec3(1.f)) * 0.5f;
  EXPECT_TRUE(Near(At(half, 270, 480), expected, 0.03f));
}

TEST_F(UIRenderTest, TextIsDrawnInsideItsRect) {
  Image* panel = AddImage("Panel", {0, 0}, {600, 200}, nullptr, {0, 0, 0, 1});
  UIRect* label = CreateRect(*RectOf(panel), "Label");
  label->SetStretch();
  auto* text = label->sceneObject().AddComponent<Text>();
  text->SetText("HIT");
  text->fontSize = 120.f;
  text->horizontalAlignment = HorizontalAlign::Center;
  text->verticalAlignment = VerticalAlign::Middle;
  const engine::ImageRGBA frame = Frame();
  // The panel spans pixels 120..420 by 430..530; the text's bright pixels sit around its centre.
  int bright = 0;
  float sumX = 0.f, sumY = 0.f;
  for (int y = 430; y < 530; ++y)
    for (int x = 120; x < 420; ++x)
      if (At(frame, x, y).r > 0.8f) {
        ++bright;
        sumX += static_cast<float>(x);
        sumY += static_cast<float>(y);
      }
  ASSERT_GT(bright, 300);
  EXPECT_NEAR(sumX / static_cast<float>(bright), 270.f, 6.f);
  EXPECT_NEAR(sumY / static_cast<float>(bright), 480.f, 8.f);
  EXPECT_TRUE(Near(At(frame, 130, 440), {0, 0, 0})) << "the panel's corner stays dark";
  EXPECT_TRUE(Near(At(frame, 410, 520), {0, 0, 0}));
}

}  // namespace
