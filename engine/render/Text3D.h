#pragma once
// Text3D: a text drawn in the world with the shared font (labels on gates, digits, the demo's title).
//
// Size: fontSize is the em size in tenths of a world unit (fontSize 10: one unit per line of text),
// times the object's scale. rectWidth (world units, 0: none) wraps and aligns lines inside a
// rectangle centred on the object. The text lies in its transform's xy plane, read from the side
// its forward axis points away from (as a camera looking along +z sees it), or, with faceCamera,
// turns to the camera every frame. Blended over the opaque scene, depth tested, never writing depth.
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/TextLayout.h"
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

  // World units per layout pixel for this text (layout runs at the font's baked size).
  float UnitsPerPixel() const;
  // The layout in baked font pixels (cached until text, width or alignment change).
  const TextLayoutResult& Layout() const;

 private:
  mutable TextLayoutResult layout_;
  mutable std::string layoutText_;
  mutable float layoutWidth_ = -1.f;
  mutable HorizontalAlign layoutH_ = HorizontalAlign::Center;
  mutable VerticalAlign layoutV_ = VerticalAlign::Middle;
};

}  // namespace engine
