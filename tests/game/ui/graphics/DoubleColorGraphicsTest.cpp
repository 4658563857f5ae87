/*
 * Builds the meshes of the two-colour graphics directly, without stepping a frame, and reads the
 * colours from their vertices. The image puts its second colour in color2, and the shadow adds a
 * moved copy of the graphic's own mesh. Draw order is the order of the indices, so the shadow test
 * goes through them and not through the vertex list. After each change the mesh is asked for
 * again, which must bring the new values.
 */
#include "game/ui/graphics/DoubleColorGraphics.h"

#include <gtest/gtest.h>

#include "tests/game/ui/WidgetFixture.h"

namespace {

const engine::ui::RectArea kRect{{-50.f, -50.f}, {50.f, 50.f}};

class DoubleColor : public widget_testing::WidgetFixture {};

TEST_F(DoubleColor, ImageCarriesItsSecondColourInEveryVertexAndRebuildsWhenEitherColourChanges) {
  auto* image = AddAtCentre<game::ImageDoubleColor>("Card");
  image->SetColors({1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f});
  const engine::ui::UIMesh* mesh = &image->BuildMesh(kRect);
  ASSERT_FALSE(mesh->vertices.empty());
  for (const auto& v : mesh->vertices) {
    EXPECT_EQ(v.color, engine::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(v.color2, engine::vec4(0.f, 0.f, 1.f, 1.f));
  }
  // Written straight to the field and not through SetColors, so BuildMesh itself has to notice
  // that its mesh is out of date.
  image->secondaryColor = {0.f, 1.f, 0.f, 1.f};
  mesh = &image->BuildMesh(kRect);
  EXPECT_EQ(mesh->vertices.front().color2, engine::vec4(0.f, 1.f, 0.f, 1.f)) << "a new second colour shows";
  image->SetColors({0.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f});
  EXPECT_EQ(image->BuildMesh(kRect).vertices.front().color, engine::vec4(0.f, 0.f, 0.f, 1.f));
}

TEST_F(DoubleColor, ShadowIsDrawnFirstMovedAndFlatInEightBitChannelsUnderTheUnchangedVertices) {
  auto* image = AddAtCentre<engine::ui::Image>("Label");
  image->color = {1.f, 1.f, 1.f, 0.5f};
  auto* shadow = image->sceneObject().AddComponent<game::ShadowDoubleColor>();
  shadow->effectColor = {0.2f, 0.5f, 1.5f, 0.8f};  // 0.5 is 127.5: halves round to even (128)
  shadow->effectDistance = {4.f, -2.f};
  const engine::ui::UIMesh& mesh = image->BuildMesh(kRect);
  // A plain image is one quad of 4 vertices and 6 indices; the shadow's copy doubles both.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  ASSERT_EQ(mesh.indices.size(), 12u);
  // Each channel is clamped to 1 and rounded to a step of 1/255: 0.2 gives 51, 0.5 gives 128, 1.5
  // is cut to 1 and 0.8 gives 204.
  const engine::vec4 flat(51.f / 255.f, 128.f / 255.f, 1.f, 204.f / 255.f);
  for (int i = 0; i < 6; ++i) {  // drawn first: the shadow
    const engine::ui::UIVertex& v = mesh.vertices[mesh.indices[i]];
    EXPECT_EQ(v.color2, flat);
    // The shadow fades with its graphic: 0.8 times the image's 0.5 is 0.4. With useGraphicAlpha
    // off, further down, it stays at 0.8.
    EXPECT_FLOAT_EQ(v.color.a, flat.a * 0.5f) << "the graphic's alpha";
    EXPECT_FLOAT_EQ(v.color.g, flat.g);
  }
  for (int i = 6; i < 12; ++i) {  // on top: the image as it was
    const engine::ui::UIVertex& v = mesh.vertices[mesh.indices[i]];
    EXPECT_EQ(v.color, image->color);
    EXPECT_EQ(v.color2, engine::vec4(0.f));
  }
  // Indices 0 and 6 name the same corner in the two copies, so their difference is exactly
  // effectDistance.
  EXPECT_EQ(mesh.vertices[mesh.indices[0]].position - mesh.vertices[mesh.indices[6]].position, glm::vec2(4.f, -2.f));

  shadow->useGraphicAlpha = false;
  EXPECT_FLOAT_EQ(image->BuildMesh(kRect).vertices[image->Mesh().indices[0]].color.a, flat.a);
  shadow->SetEnabled(false);
  EXPECT_EQ(image->BuildMesh(kRect).vertices.size(), 4u);
}

}  // namespace
