#pragma once
// SpriteRenderer: a flat coloured quad in the world, optionally textured (a part of a texture, such
// as a sprite of an atlas). The quad lies in its transform's xy plane, `size` world units across
// before the object's scale, with `pivot` (0..1 from the bottom-left) at the object's position.
// Drawn with the blended pass (back to front with world texts and particles), depth tested, never
// writing depth; not drawn while disabled or inactive, or with an alpha of 0.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer final : public Component {
 public:
  glm::vec4 color{1.f};
  TextureId texture;                           // none: plain colour
  glm::vec2 uvMin{0.f}, uvMax{1.f};            // top-left and bottom-right of the part shown
  glm::vec2 size{1.f};
  glm::vec2 pivot{0.5f};
};

}  // namespace engine
