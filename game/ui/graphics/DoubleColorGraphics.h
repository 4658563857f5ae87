#pragma once
// The two-colour UI pieces: the second colour rides in each vertex's color2, which a material with a
// two-colour map (_DoubleColorMap) shows where the map is red.
//
// ImageDoubleColor: an image whose every vertex carries secondaryColor. SetColors sets both colours.
// ShadowDoubleColor: a drop shadow (drawn under the graphic, moved by effectDistance) whose vertices
// carry the effect colour, rounded to 8-bit channels, as both their colours, so the shadow keeps one
// flat colour under a two-colour material.
#include "engine/core/MathUtil.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace game {

class ImageDoubleColor final : public engine::ui::Image {
 public:
  engine::vec4 secondaryColor{1.f};

  void SetColors(const engine::vec4& primaryColor, const engine::vec4& secondaryColor);

 protected:
  void PopulateMesh(engine::ui::UIMesh& mesh, const engine::ui::RectArea& rect) override;
  bool MeshOutOfDate() const override;

 private:
  engine::vec4 _builtSecondaryColor{1.f};
};

class ShadowDoubleColor final : public engine::ui::UIMeshEffect {
 public:
  engine::vec4 effectColor{0.f, 0.f, 0.f, 0.5f};
  engine::vec2 effectDistance{1.f, -1.f};
  bool useGraphicAlpha = true;

  void ModifyMesh(engine::ui::UIMesh& mesh) override;
};

}  // namespace game
