/*
 * Puts a palette manager and a mesh renderer on one object and checks two things: the lookup that
 * fills the caller's list, and the material's colour, which is taken from the chosen palette as
 * the scene steps on.
 */
#include "game/feedback/ColorPaletteManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

namespace {

class Palettes : public testing_support::SceneFixture {};

TEST_F(Palettes, LooksUpByExactNameAndRecoloursOnceASecond) {
  engine::SceneObject* object = scene.CreateObject("Mesh");
  auto* renderer = object->AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Create(engine::ShaderKind::Lit));
  auto* manager = object->AddComponent<game::ColorPaletteManager>();
  const std::vector<engine::vec4> warm{{1, 0, 0, 1}, {1, 0.5f, 0, 1}, {1, 1, 0, 1}};
  manager->ColorPalettes = {game::ColorPalette("Warm", warm)};
  manager->meshRenderer = renderer;
  EXPECT_EQ(manager->ColorPalettes[0].ColorsCount, 3);

  // The list starts with a stale entry, so the empty result shows that a failed lookup clears it.
  // "warm" fails on its case alone.
  std::vector<engine::vec4> colors{{0, 0, 0, 1}};
  EXPECT_FALSE(manager->TryGetAllColorsFromPalette("warm", colors));
  EXPECT_TRUE(colors.empty());
  EXPECT_TRUE(manager->TryGetAllColorsFromPalette("Warm", colors));
  EXPECT_EQ(colors, warm);

  Step(1);
  ASSERT_EQ(manager->ChosenPalette(), &manager->ColorPalettes[0]);
  const auto material = renderer->GetMaterial();
  auto shown = [&] { return std::find(warm.begin(), warm.end(), material->Color()) != warm.end(); };
  EXPECT_TRUE(shown());
  // The revision shows a new write to the material, which the colour could not if the same entry
  // came up twice.
  const auto revision = material->Revision();
  Step(30);
  EXPECT_EQ(material->Revision(), revision);
  Step(31);
  EXPECT_GT(material->Revision(), revision);
  EXPECT_TRUE(shown());
}

}  // namespace
