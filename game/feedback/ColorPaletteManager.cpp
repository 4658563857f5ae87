/*
 * Looks up colour palettes by name and recolours a mesh at random. Start picks one palette for
 * good, applies a colour at once and then draws a new one from it every second.
 */
#include "game/feedback/ColorPaletteManager.h"

#include "engine/core/Random.h"

namespace game {

// The first palette with the name wins; the pointer leads into the list, so changing the list can
// invalidate it.
const ColorPalette* ColorPaletteManager::TryGetColorPalette(std::string_view name) const {
  for (const ColorPalette& palette : ColorPalettes)
    if (palette.Name == name) return &palette;
  return nullptr;
}

bool ColorPaletteManager::TryGetAllColorsFromPalette(std::string_view name, std::vector<engine::vec4>& colors) const {
  const ColorPalette* palette = TryGetColorPalette(name);
  // The output is replaced either way, so an unknown name leaves it empty.
  colors = palette ? palette->Colors : std::vector<engine::vec4>{};
  return palette != nullptr;
}

void ColorPaletteManager::Start() {
  if (ColorPalettes.empty()) return;
  auto& random = engine::Random::Global();
  _chosenIndex = static_cast<std::size_t>(random.Range(0, static_cast<int>(ColorPalettes.size())));
  ApplyRandomColor();
  _timer = engine::Timers::Of(scene()).Every(this, 1.f, [this] { ApplyRandomColor(); });
}

void ColorPaletteManager::ApplyRandomColor() {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  const ColorPalette* palette = ChosenPalette();
  // Checked on each tick, so a missing renderer skips that change without stopping the timer.
  if (!palette || palette->Colors.empty() || !renderer) return;
  const auto index = engine::Random::Global().Range(0, static_cast<int>(palette->Colors.size()));
  if (auto material = renderer->GetMaterial()) material->SetColor(palette->Colors[static_cast<std::size_t>(index)]);
}

}  // namespace game
