// Image geometry (simple, sliced, filled), mesh hooks, and what reaches a canvas's draw list.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine::ui;
using ui_test::RectOf;
using glm::vec2;

float TriangleArea(const vec2& a, const vec2& b, const vec2& c) {
  return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

float MeshArea(const UIMesh& mesh) {
  float area = 0.f;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    area += TriangleArea(mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                         mesh.vertices[mesh.indices[i + 2]].position);
  return area;
}

RectArea Bounds(const UIMesh& mesh) {
  RectArea r{vec2(1e9f), vec2(-1e9f)};
  for (const UIVertex& v : mesh.vertices) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

// A free-standing image: the mesh functions need no scene walk.
class ImageMeshTest : public ui_test::UiFixture {
 protected:
  Image* image = AddImage("Image", {0, 0}, {100, 50});
  const RectArea rect{{0, 0}, {100, 50}};
};

struct LinearFill {
  FillMethod method;
  FillOrigin origin;
  float amount;
  vec2 min, max;
};

TEST_F(ImageMeshTest, LinearFillsCoverTheirShareFromTheOrigin) {
  const LinearFill cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.5f, {0, 0}, {50, 50}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {75, 0}, {100, 50}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.4f, {0, 0}, {100, 20}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {0, 25}, {100, 50}},
      {FillMethod::Horizontal, FillOrigin::Left, 1.f, {0, 0}, {100, 50}},
  };
  image->type = ImageType::Filled;
  image->SetSprite("circle");
  const Sprite* s = SpriteAtlas::Default().Get(image->sprite);
  for (const LinearFill& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    const UIMesh& mesh = image->BuildMesh(rect);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    const RectArea b = Bounds(mesh);
    EXPECT_EQ(b.min, c.min);
    EXPECT_EQ(b.max, c.max);
    // The texture is cut, not squeezed: half the quad shows half the sprite.
    const float uWidth = std::abs(mesh.vertices[2].uv.x - mesh.vertices[0].uv.x);
    const float fullU = s->uvBottomRight.x - s->uvTopLeft.x;
    EXPECT_NEAR(uWidth, c.method == FillMethod::Horizontal ? fullU * c.amount : fullU, 1e-5f);
  }
  image->SetFillAmount(0.f);
  EXPECT_TRUE(image->BuildMesh(rect).Empty());
  image->SetFillAmount(7.f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
  image->SetFillAmount(0.f / 0.f);  // progress / target with both 0
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.f);
  image->fillAmount = std::nanf("");  // written straight into the field
  EXPECT_TRUE(image->BuildMesh(rect).Empty());
}

TEST_F(ImageMeshTest, RadialFillSweepsItsShareOfTheArea) {
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  for (FillOrigin origin : {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left})
    for (bool clockwise : {true, false})
      for (float amount : {0.125f, 0.25f, 0.3f, 0.5f, 0.625f, 0.77f, 1.f}) {
        image->fillOrigin = origin;
        image->fillClockwise = clockwise;
        image->SetFillAmount(amount);
        // Each eighth of the turn runs from an edge's middle to a corner: exact areas there, and
        // in between somewhere within the eighth (the sweep is by angle, not by area).
        const RectArea square{{0, 0}, {80, 80}};
        const float area = MeshArea(image->BuildMesh(square));
        const float eighths = amount * 8.f;
        EXPECT_GE(area, std::floor(eighths) * 800.f - 0.5f) << static_cast<int>(origin) << " " << clockwise << " " << amount;
        EXPECT_LE(area, std::ceil(eighths) * 800.f + 0.5f) << static_cast<int>(origin) << " " << clockwise << " " << amount;
      }
  // A quarter from the top, clockwise, is the top-right quadrant.
  image->fillOrigin = FillOrigin::Top;
  image->fillClockwise = true;
  image->SetFillAmount(0.25f);
  const RectArea b = Bounds(image->BuildMesh(rect));
  EXPECT_NEAR(b.min.x, 50.f, 1e-3f);
  EXPECT_NEAR(b.min.y, 25.f, 1e-3f);
  EXPECT_NEAR(b.max.x, 100.f, 1e-3f);
  EXPECT_NEAR(b.max.y, 50.f, 1e-3f);
}

TEST_F(ImageMeshTest, SlicedImagesKeepTheirCorners) {
  image->type = ImageType::Sliced;
  image->SetSprite("rounded_rect");  // 64 px, borders of 24
  const UIMesh& mesh = image->BuildMesh(RectArea{{0, 0}, {300, 100}});
  EXPECT_EQ(mesh.vertices.size(), 36u);
  EXPECT_NEAR(MeshArea(mesh), 300.f * 100.f, 1e-2f);
  // The bottom-left patch is the border's size.
  EXPECT_EQ(mesh.vertices[2].position, vec2(24, 24));
  // Too small for its borders: they shrink together and the middle vanishes.
  const UIMesh& small = image->BuildMesh(RectArea{{0, 0}, {30, 30}});
  EXPECT_EQ(small.vertices.size(), 16u);
  EXPECT_EQ(small.vertices[2].position, vec2(15, 15));
  image->pixelsPerUnitMultiplier = 2.f;
  EXPECT_EQ(image->BuildMesh(RectArea{{0, 0}, {300, 200}}).vertices[2].position, vec2(48, 48));
  // A sprite without borders is drawn simple.
  image->SetSprite("circle");
  EXPECT_EQ(image->BuildMesh(rect).vertices.size(), 4u);
}

// A shadow effect as a game component would write it.
class ShadowEffect final : public UIMeshEffect {
 public:
  void ModifyMesh(UIMesh& mesh) override { mesh.AddShadowCopy({4, -4}, {0, 0, 0, 0.5f}, true); }
};

TEST_F(ImageMeshTest, MeshHooksAddSecondColoursAndShadowsDrawnUnderneath) {
  image->color = {1, 0, 0, 1};
  image->meshModifier = [](UIMesh& mesh) {
    for (UIVertex& v : mesh.vertices) v.color2 = {0, 0, 1, 1};
  };
  image->sceneObject().AddComponent<ShadowEffect>();
  ui->Layout();
  ui->Draw(false);
  const engine::DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
  ASSERT_EQ(list.Indices().size(), 12u);
  const engine::Vertex2D& first = list.Vertices()[list.Indices()[0]];
  const engine::Vertex2D& last = list.Vertices()[list.Indices()[11]];
  EXPECT_EQ(first.color, glm::vec4(0, 0, 0, 0.5f)) << "the shadow comes first";
  EXPECT_EQ(last.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(last.color2, glm::vec4(0, 0, 1, 1));
  // 4 units right and 4 down on the canvas, 2 pixels each way at scale 0.5.
  EXPECT_NEAR(first.position.x - list.Vertices()[list.Indices()[6]].position.x, 2.f, 1e-4f);
  EXPECT_NEAR(first.position.y - list.Vertices()[list.Indices()[6]].position.y, 2.f, 1e-4f);
}

TEST_F(ImageMeshTest, NestedGroupsMultiplyAlphaAndHideAtZero) {
  Image* inner = AddImage("Inner", {0, 0}, {40, 40}, RectOf(image), {1, 1, 1, 0.8f});
  image->sceneObject().AddComponent<UIGroup>()->alpha = 0.5f;
  auto* innerGroup = inner->sceneObject().AddComponent<UIGroup>();
  innerGroup->alpha = 0.5f;
  ui->Layout();
  ui->Draw(false);
  const engine::DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
  ASSERT_EQ(list.Vertices().size(), 8u);
  EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.Vertices()[4].color.a, 0.8f * 0.25f);
  innerGroup->SetAlpha(0.f);
  ui->Layout();
  ui->Draw(false);
  EXPECT_EQ(list.Vertices().size(), 4u) << "a transparent group draws nothing";
  // Disabled groups do nothing; inactive objects are not drawn.
  innerGroup->SetEnabled(false);
  image->sceneObject().SetActive(false);
  ui->Layout();
  ui->Draw(false);
  EXPECT_TRUE(list.Vertices().empty());
}

TEST_F(ImageMeshTest, InvisibleBlockersDrawNothingButStillBlock) {
  image->color.a = 0.f;
  ui->Layout();
  ui->Draw(false);
  EXPECT_TRUE(canvas->GetComponent<Canvas>()->DrawList().Vertices().empty());
  EXPECT_EQ(ui->Raycast({270, 480}), image);
  // A plain image still draws with the atlas's texture, so it batches with sprites.
  image->color.a = 1.f;
  AddImage("Icon", {0, 0}, {20, 20})->SetSprite("circle");
  ui->Layout();
  ui->Draw(false);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->DrawList().Commands().size(), 1u);
}

TEST_F(ImageMeshTest, WarmFramesReuseTheirBuffers) {
  for (int i = 0; i < 20; ++i) AddImage("More", {float(i * 10), 0}, {30, 30}, nullptr);
  ui->Layout();
  ui->Draw(false);
  const engine::DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
  const auto* vertices = list.Vertices().data();
  const std::size_t capacity = list.Vertices().capacity();
  for (int frame = 0; frame < 5; ++frame) {
    ui->Layout();
    ui->Draw(false);
  }
  EXPECT_EQ(list.Vertices().data(), vertices);
  EXPECT_EQ(list.Vertices().capacity(), capacity);
}

}  // namespace

namespace {

struct MeshChange {
  const char* what;
  std::function<void()> apply;
  RectArea rect;
};

// Applies each change in turn; the mesh built after each must differ from the one before it.
void ExpectEachChangeShows(const std::function<std::vector<float>(const RectArea&)>& snapshot,
                           std::vector<float> before, const std::vector<MeshChange>& changes) {
  for (const MeshChange& c : changes) {
    c.apply();
    const std::vector<float> after = snapshot(c.rect);
    EXPECT_NE(after, before) << c.what;
    before = after;
  }
}

// A text keeps its mesh while nothing it is built from changes, and rebuilds on every change that
// shows: the text, its size, colour, alignment, rich-text flag and its rect.
TEST_F(ImageMeshTest, TextMeshIsKeptUntilSomethingItShowsChanges) {
  UIRect* holder = CreateRect(*canvas, "Label", {300, 80});
  auto* text = holder->sceneObject().AddComponent<Text>();
  text->SetText("<u>12</u>");
  const RectArea area{{0, 0}, {300, 80}};
  const auto snapshot = [&](const RectArea& r) {
    const UIMesh& mesh = text->BuildMesh(r);
    std::vector<float> values;
    for (const UIVertex& v : mesh.vertices) values.insert(values.end(), {v.position.x, v.position.y, v.color.r, v.color.a});
    return values;
  };
  const std::vector<float> first = snapshot(area);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(snapshot(area), first) << "unchanged inputs, same mesh";
  const RectArea wider{{0, 0}, {500, 80}};
  const std::vector<MeshChange> changes = {
      {"text", [&] { text->SetText("<u>13</u>"); }, area},
      {"size", [&] { text->fontSize = 60.f; }, area},
      {"colour", [&] { text->color = {1, 0, 0, 0.5f}; }, area},
      {"alignment", [&] { text->horizontalAlignment = HorizontalAlign::Right; }, area},
      {"rect", [] {}, wider},
      {"rich text off", [&] { text->richText = false; }, wider},
  };
  ExpectEachChangeShows(snapshot, first, changes);
}

}  // namespace

namespace {

// An image keeps its mesh while nothing it is built from changes, and rebuilds on every change that
// shows: its sprite, rect, colour, fill (amount, method, origin, direction), type and aspect.
TEST_F(ImageMeshTest, ImageMeshIsKeptUntilSomethingItShowsChanges) {
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->SetFillAmount(0.3f);
  image->SetSprite("circle");
  ASSERT_TRUE(image->sprite);
  const auto snapshot = [&](const RectArea& r) {
    const UIMesh& mesh = image->BuildMesh(r);
    std::vector<float> values;
    for (const UIVertex& v : mesh.vertices)
      values.insert(values.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.a});
    return values;
  };
  const std::vector<float> first = snapshot(rect);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(snapshot(rect), first) << "unchanged inputs, same mesh";
  const SpriteId other = SpriteAtlas::Default().Sprites()[0].name == "circle" ? SpriteId{1} : SpriteId{0};
  const RectArea taller{{0, 0}, {100, 80}};
  const std::vector<MeshChange> changes = {
      {"fill amount", [&] { image->SetFillAmount(0.6f); }, rect},
      {"fill direction", [&] { image->fillClockwise = false; }, rect},
      {"fill origin", [&] { image->fillOrigin = FillOrigin::Top; }, rect},
      {"colour", [&] { image->color = {1, 0, 0, 0.5f}; }, rect},
      {"rect", [] {}, taller},
      {"fill method", [&] { image->fillMethod = FillMethod::Vertical; }, taller},
      {"sprite", [&] { image->sprite = other; }, taller},
      {"type", [&] { image->type = ImageType::Simple; }, taller},
      {"aspect", [&] { image->preserveAspect = true; }, taller},
  };
  ExpectEachChangeShows(snapshot, first, changes);
}

}  // namespace
