/*
 * Packs sprite recipes into one atlas of fixed width and serves them by name, index or texture.
 * The constructor settles the table, cell positions and uv corners; Image() paints the pixels on
 * its first call, and Texture() uploads that image again whenever the renderer epoch has changed.
 * HandIn keeps the application's recipes in a table outside the atlas, where the constructor reads
 * them, and rebuilds the shared atlas if Default() has already made it.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/SpriteArt.h"

namespace engine::ui {
namespace {

std::vector<SpriteRecipe>& HandedIn() {
  static std::vector<SpriteRecipe> recipes;
  return recipes;
}

// The order is the <sprite=N> numbering: the handed-in sprites first, in the order given, then the
// engine's own. Append new engine sprites at the end.
std::vector<SpriteRecipe> Recipes() {
  using art::ArrowDirection;
  // A copy, so the handed-in table stays intact for atlases built later.
  std::vector<SpriteRecipe> r = HandedIn();
  r.push_back({"rounded_rect", 64, 64, {24, 24, 24, 24}, [](const art::Cell& c) { art::PaintRoundedRect(c, 22.f); }});
  r.push_back({"circle", 64, 64, {}, art::PaintCircle});
  r.push_back({"hand_open", 96, 96, {}, [](const art::Cell& c) { art::PaintHand(c, false); }});
  r.push_back({"hand_closed", 96, 96, {}, [](const art::Cell& c) { art::PaintHand(c, true); }});
  r.push_back({"tap_ring", 96, 96, {}, art::PaintTapRing});
  r.push_back({"arrow_right", 64, 64, {}, [](const art::Cell& c) { art::PaintArrow(c, ArrowDirection::Right); }});
  r.push_back({"arrow_left", 64, 64, {}, [](const art::Cell& c) { art::PaintArrow(c, ArrowDirection::Left); }});
  r.push_back({"arrow_up", 64, 64, {}, [](const art::Cell& c) { art::PaintArrow(c, ArrowDirection::Up); }});
  r.push_back({"arrow_down", 64, 64, {}, [](const art::Cell& c) { art::PaintArrow(c, ArrowDirection::Down); }});
  r.push_back({"sun_rays", 256, 256, {}, [](const art::Cell& c) { art::PaintSunRays(c, 12); }});
  r.push_back({"white", 8, 8, {}, [](const art::Cell& c) { art::PaintSolid(c); }});
  return r;
}

constexpr int kAtlasWidth = 512;
constexpr int kPadding = 2;  // transparent pixels between cells so filtering never bleeds

// Stays null until Default() runs, so HandIn can tell whether a shared atlas exists without
// creating one.
SpriteAtlas*& DefaultSlot() {
  static SpriteAtlas* atlas = nullptr;
  return atlas;
}

}  // namespace

SpriteAtlas& SpriteAtlas::Default() {
  static SpriteAtlas atlas;
  DefaultSlot() = &atlas;
  return atlas;
}

void SpriteAtlas::HandIn(std::vector<SpriteRecipe> recipes) {
  HandedIn() = std::move(recipes);
  // Assigning over the object keeps references from Default() valid, but pointers from Get() go
  // stale. A texture id from another epoch belongs to an earlier renderer, so it is not destroyed
  // on this one.
  if (SpriteAtlas* atlas = DefaultSlot()) {
    // Painted already: repaint with the new table; the old texture goes with the old image.
    if (atlas->texture_ && atlas->textureEpoch_ == Renderer::Epoch()) Renderer::Current().DestroyTexture(atlas->texture_);
    *atlas = SpriteAtlas();
  }
}

SpriteAtlas::SpriteAtlas() {
  recipes_ = Recipes();
  const std::vector<SpriteRecipe>& recipes = recipes_;
  // Shelf packing, tallest first; the sprite table keeps the recipe order.
  std::vector<std::size_t> order(recipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so cells of equal height keep recipe order. With the engine's sprites alone, sun_rays
  // and both hands share the first shelf; tap_ring would need 456 + 96 + 2 = 554 pixels, so it
  // opens the next at y = 2 + 256 + 2 = 260.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return recipes[a].height > recipes[b].height; });
  sprites_.resize(recipes.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (std::size_t i : order) {
    const SpriteRecipe& recipe = recipes[i];
    if (x + recipe.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    Sprite& s = sprites_[i];
    s.name = recipe.name;
    s.x = x;
    s.y = y;
    s.width = recipe.width;
    s.height = recipe.height;
    s.border = recipe.border;
    x += recipe.width + kPadding;
    shelf = std::max(shelf, recipe.height);
  }
  // Doubles up to a power of two: a needed height of 260 + 96 + 2 = 358 gives 512.
  int height = 1;
  while (height < y + shelf + kPadding) height *= 2;
  imageHeight_ = height;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    Sprite& s = sprites_[i];
    s.uvTopLeft = {static_cast<float>(s.x) / kAtlasWidth, static_cast<float>(s.y) / static_cast<float>(height)};
    s.uvBottomRight = {static_cast<float>(s.x + s.width) / kAtlasWidth,
                       static_cast<float>(s.y + s.height) / static_cast<float>(height)};
  }
  // Copies the last sprite, so the last recipe has to be the solid white cell. Both uv corners
  // collapse to its centre, so a rect of any size samples one point well away from the cell's
  // edges.
  plain_ = sprites_.back();
  plain_.name = "plain";
  plain_.uvTopLeft = plain_.uvBottomRight = (plain_.uvTopLeft + plain_.uvBottomRight) * 0.5f;
}

const ImageRGBA& SpriteAtlas::Image() const {
  if (!painted_) {
    image_ = ImageRGBA(kAtlasWidth, imageHeight_);
    for (std::size_t i = 0; i < recipes_.size(); ++i) {
      const Sprite& s = sprites_[i];
      if (recipes_[i].paint) recipes_[i].paint(art::Cell{image_, s.x, s.y, s.width, s.height});
    }
    painted_ = true;
  }
  return image_;
}

// The first match wins, so a handed-in sprite hides an engine sprite of the same name.
SpriteId SpriteAtlas::Find(std::string_view name) const {
  for (std::size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == name) return SpriteId{static_cast<int>(i)};
  return {};
}

const Sprite* SpriteAtlas::Get(SpriteId id) const {
  if (id.index < 0 || static_cast<std::size_t>(id.index) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<std::size_t>(id.index)];
}

TextureId SpriteAtlas::Texture() {
  if (!texture_ || textureEpoch_ != Renderer::Epoch()) {
    texture_ = Renderer::Current().CreateTexture(Image(), true);
    textureEpoch_ = Renderer::Epoch();
  }
  return texture_;
}

}  // namespace engine::ui
