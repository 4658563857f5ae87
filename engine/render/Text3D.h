#pragma once
// Text3D: a text drawn in the world with the shared font (labels on gates, digits, money notes).
//
// Size: fontSize is the em size in tenths of a world unit (fontSize 10: one unit per line of text),
// times the object's scale. rectWidth (world units, 0: none) wraps and aligns lines inside a
// rectangle centred on the object. The text lies in its transform's xy plane, read from the side
// its forward axis points away from (as a camera looking along +z sees it), or, with faceCamera,
// turns to the camera every frame. Blended over the opaque scene, depth tested, never writing depth.
//
// Rich text: world texts take the UI's tags (<sprite=N>, <color=#RRGGBB>, <size=N>, <u>) and are
// laid out by the UI's own text layout, which the UI library installs (SetRichLayout; installing a
// UISystem does it). Until then, and with richText off, a text is laid out plainly, tags as typed.
// <size=N> is in the same units as fontSize.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/render/TextAlign.h"
#include "engine/scene/Component.h"

namespace engine {

class Text3D final : public Component {
 public:
  std::string text;
  float fontSize = 10.f;
  glm::vec4 color{1.f};
  HorizontalAlign alignment = HorizontalAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  float rectWidth = 0.f;
  bool faceCamera = false;
  bool richText = true;

  // Lays a text out at the font's baked size into `out` (cleared first): pixels, y down, around the
  // anchor at (0, 0), colours final. wrapPixels is 0 for no wrapping.
  using RichLayout = void (*)(const Text3D& text, float wrapPixels, DrawList2D& out);
  static void SetRichLayout(RichLayout layout);

  // World units per layout pixel for this text (layout runs at the font's baked size).
  float UnitsPerPixel() const;
  // The glyph and sprite quads in baked font pixels, y down (cached until the text, its colour,
  // width, alignment or the renderer change).
  const DrawList2D& Glyphs() const;

 private:
  struct Key {
    std::string text;
    glm::vec4 color{-1.f};
    float wrapPixels = -1.f;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool rich = true;
    RichLayout layout = nullptr;
    std::uint64_t epoch = 0;
    bool operator==(const Key&) const = default;
  };
  mutable DrawList2D glyphs_;
  mutable Key key_;
};

}  // namespace engine
