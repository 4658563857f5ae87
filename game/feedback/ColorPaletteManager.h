#pragma once
// ColorPaletteManager: recolours one mesh from a palette. On its first frame it picks one palette at
// random; from then on, once a second, it sets a random colour of that palette on the mesh's own
// material (the first at once). Without palettes, colours or a mesh it does nothing.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/timer/Timers.h"
#include "game/feedback/ColorPalette.h"

namespace game {

class ColorPaletteManager final : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::vector<ColorPalette> ColorPalettes;

  // The first palette with exactly this name, or null.
  const ColorPalette* TryGetColorPalette(std::string_view name) const;
  // The colours of the first palette with this name; false (and `colors` emptied) when there is none.
  bool TryGetAllColorsFromPalette(std::string_view name, std::vector<engine::vec4>& colors) const;

  const ColorPalette* ChosenPalette() const {
    return _chosenIndex < ColorPalettes.size() ? &ColorPalettes[_chosenIndex] : nullptr;
  }

  void Start() override;

 private:
  void ApplyRandomColor();
  std::size_t _chosenIndex = static_cast<std::size_t>(-1);  // an index: the list may change
  engine::TimerHandle _timer;
};

}  // namespace game
