/*
 * Keeps one material per world part, created on first request and recoloured in place. Parts that
 * already hold a material therefore follow a theme change without being touched.
 */
#include "content/templates/WorldMaterials.h"

#include <array>

namespace content {

namespace {

// A null `color` selects `fixed`; otherwise it names the theme field to read, from whichever theme
// is at hand.
struct Entry {
  const char* name;
  engine::vec4 game::LevelThemeConfigs::*color;  // none: the part keeps its colour in every theme
  engine::vec4 fixed;
};

// The rows are indexed by WorldPart's value, so their order must match the enum.
const std::array<Entry, static_cast<std::size_t>(WorldPart::Count)>& Entries() {
  using T = game::LevelThemeConfigs;
  static const std::array<Entry, static_cast<std::size_t>(WorldPart::Count)> entries{{
      {"Grass", &T::groundColor, {}},
      {"Road", &T::roadColor, {}},
      {"RoadEdge", &T::roadEdgeColor, {}},
      {"Ending", nullptr, {0.95f, 0.78f, 0.25f, 1.f}},
      {"Foliage", &T::foliageColor, {}},
      {"FoliageAlt", &T::foliageAltColor, {}},
      {"Trunk", &T::trunkColor, {}},
      {"Stone", &T::stoneColor, {}},
  }};
  return entries;
}

engine::vec4 Opaque(const engine::vec4& color) { return {color.r, color.g, color.b, 1.f}; }

}  // namespace

std::shared_ptr<engine::Material> WorldMaterial(WorldPart part) {
  static std::array<std::shared_ptr<engine::Material>, static_cast<std::size_t>(WorldPart::Count)> materials;
  const auto i = static_cast<std::size_t>(part);
  if (!materials[i]) {
    const Entry& entry = Entries()[i];
    // A default theme supplies the first colour, so a material is usable before any theme is
    // applied.
    const game::LevelThemeConfigs builtIn;
    materials[i] = engine::Material::Create(engine::ShaderKind::Lit,
                                            entry.color ? Opaque(builtIn.*entry.color) : entry.fixed, entry.name);
  }
  return materials[i];
}

// Goes through WorldMaterial, so themed materials not yet requested are created here too.
void ApplyWorldColors(const game::LevelThemeConfigs& theme) {
  for (std::size_t i = 0; i < Entries().size(); ++i)
    if (const Entry& entry = Entries()[i]; entry.color)
      WorldMaterial(static_cast<WorldPart>(i))->SetColor(Opaque(theme.*entry.color));
}

}  // namespace content
