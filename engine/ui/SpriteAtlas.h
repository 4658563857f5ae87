#pragma once
// SpriteAtlas: the UI's generated sprites, painted in code into one RGBA image at start-up.
//
// A sprite is found by name ("coin", "rounded_rect", "sword_3", ...) or by index; the index is what a
// text's <sprite=N> tag names, and index 0 is the coin (the currency icon). Sprites are white where a
// tint should show (rounded rect, circle, tap ring, arrows, rays) and coloured where they are icons.
// Borders (left, bottom, right, top, in sprite pixels) say how a sliced image keeps its corners.
// The last sprite, "white", is a solid cell behind Plain().
// The texture is made on the current renderer on first use; the image exists without any renderer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace engine::ui {

// An index into the atlas; -1 is "no sprite" (a plain rectangle of the image's colour).
struct SpriteId {
  int index = -1;
  explicit operator bool() const { return index >= 0; }
  bool operator==(const SpriteId&) const = default;
};

struct Sprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, top-left origin
  glm::vec2 uvTopLeft{0.f}, uvBottomRight{0.f};
  glm::vec4 border{0.f};  // left, bottom, right, top in sprite pixels
  glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

class SpriteAtlas {
 public:
  // The shared atlas, painted on first use.
  static SpriteAtlas& Default();

  SpriteId Find(std::string_view name) const;  // none when unknown
  // The sprite of an id; null for none or out of range.
  const Sprite* Get(SpriteId id) const;
  std::size_t Count() const { return sprites_.size(); }
  const std::vector<Sprite>& Sprites() const { return sprites_; }
  // A sprite that samples one white texel: plain rectangles and underlines draw with the atlas's
  // texture too, so they batch with the sprites around them.
  const Sprite& Plain() const { return plain_; }
  const ImageRGBA& Image() const { return image_; }
  TextureId Texture();

  // Painting and packing; public so a test can build a fresh atlas.
  SpriteAtlas();

 private:
  std::vector<Sprite> sprites_;
  Sprite plain_;
  ImageRGBA image_;
  TextureId texture_;
  std::uint64_t textureEpoch_ = 0;
};

}  // namespace engine::ui
