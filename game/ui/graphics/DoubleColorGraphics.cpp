#include "game/ui/graphics/DoubleColorGraphics.h"

#include <algorithm>
#include <cmath>

namespace game {

void ImageDoubleColor::SetColors(const engine::vec4& primaryColor, const engine::vec4& secondary) {
  SetColor(primaryColor);
  secondaryColor = secondary;
}

void ImageDoubleColor::PopulateMesh(engine::ui::UIMesh& mesh, const engine::ui::RectArea& rect) {
  engine::ui::Image::PopulateMesh(mesh, rect);
  for (engine::ui::UIVertex& vertex : mesh.vertices) vertex.color2 = secondaryColor;
  _builtSecondaryColor = secondaryColor;
}

bool ImageDoubleColor::MeshOutOfDate() const {
  return engine::ui::Image::MeshOutOfDate() || secondaryColor != _builtSecondaryColor;
}

namespace {

// A colour as 8-bit channels would hold it, back in 0..1: halves round to even, as the colour
// conversion of the shadow's original platform did.
engine::vec4 Quantised(const engine::vec4& color) {
  engine::vec4 out;
  for (int i = 0; i < 4; ++i) out[i] = std::nearbyint(std::clamp(color[i], 0.f, 1.f) * 255.f) / 255.f;
  return out;
}

}  // namespace

void ShadowDoubleColor::ModifyMesh(engine::ui::UIMesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  const std::size_t shadowStart = mesh.vertices.size();
  const engine::vec4 color = Quantised(effectColor);
  mesh.AddShadowCopy(effectDistance, color, useGraphicAlpha);
  for (std::size_t i = shadowStart; i < mesh.vertices.size(); ++i) mesh.vertices[i].color2 = color;
}

}  // namespace game
