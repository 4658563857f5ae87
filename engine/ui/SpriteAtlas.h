#pragma once
// SpriteAtlas: the UI's generated sprites, painted in code into one RGBA image at start-up.
//
// A sprite is found by name ("rounded_rect", "circle", ...) or by index; the index is what a text's
// <sprite=N> tag names. The application hands in its own icons (HandIn) at start-up: they come first,
// in the order given, so its first icon is <sprite=0>. Sprites are white where a tint should show
// (rounded rect, circle, tap ring, arrows, rays) and coloured where they are icons.
// Borders (left, bottom, right, top, in sprite pixels) say how a sliced image keeps its corners.
// The last sprite, "white", is a solid cell behind Plain().
// The texture is made on the current renderer on first use; the image exists without any renderer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"
#include "engine/ui/SpriteArt.h"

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

// How to paint one sprite: its name, cell size in pixels, slicing border and painter.
struct SpriteRecipe {
  std::string name;
  int width = 64, height = 64;
  glm::vec4 border{0.f};
  std::function<void(const art::Cell&)> paint;
};

class SpriteAtlas {
 public:
  // The shared atlas, laid out on first use (its pixels are painted when first asked for).
  static SpriteAtlas& Default();
  // Sets the application's sprites, placed before the engine's own; repaints the shared atlas when
  // it exists already (ids taken before then may name other sprites). Call at start-up.
  static void HandIn(std::vector<SpriteRecipe> recipes);

  SpriteId Find(std::string_view name) const;  // none when unknown
  // The sprite of an id; null for none or out of range.
  const Sprite* Get(SpriteId id) const;
  std::size_t Count() const { return sprites_.size(); }
  const std::vector<Sprite>& Sprites() const { return sprites_; }
  // A sprite that samples one white texel: plain rectangles and underlines draw with the atlas's
  // texture too, so they batch with the sprites around them.
  const Sprite& Plain() const { return plain_; }
  // The pixels, painted on the first call: layout needs only the sprite table, so a run that never
  // draws (headless) never paints.
  const ImageRGBA& Image() const;
  TextureId Texture();

  // Painting and packing; public so a test can build a fresh atlas.
  SpriteAtlas();

 private:
  std::vector<Sprite> sprites_;
  Sprite plain_;
  std::vector<SpriteRecipe> recipes_;
  int imageHeight_ = 1;
  mutable ImageRGBA image_;
  mutable bool painted_ = false;
  TextureId texture_;
  std::uint64_t textureEpoch_ = 0;
};

}  // namespace engine::ui
