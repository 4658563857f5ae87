// The generated sprite atlas: names, indices, packing and that each sprite was really painted.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/SpriteAtlas.h"

namespace {

using namespace engine::ui;

int OpaquePixels(const SpriteAtlas& atlas, const Sprite& s) {
  int n = 0;
  for (int y = s.y; y < s.y + s.height; ++y)
    for (int x = s.x; x < s.x + s.width; ++x) n += atlas.Image().At(x, y)[3] > 128 ? 1 : 0;
  return n;
}

TEST(SpriteAtlas, SpritesByNameAndIndex) {
  SpriteAtlas& atlas = SpriteAtlas::Default();
  EXPECT_EQ(atlas.Find("coin").index, 0) << "<sprite=0> is the currency icon";
  for (const char* name : {"rounded_rect", "circle", "sword_1", "sword_5", "hand_open", "hand_closed", "tap_ring",
                           "arrow_left", "arrow_right", "arrow_up", "arrow_down", "sun_rays"}) {
    const SpriteId id = atlas.Find(name);
    ASSERT_TRUE(id) << name;
    EXPECT_EQ(atlas.Get(id)->name, name);
  }
  EXPECT_FALSE(atlas.Find("no such sprite"));
  EXPECT_EQ(atlas.Get(SpriteId{}), nullptr);
  EXPECT_EQ(atlas.Get(SpriteId{static_cast<int>(atlas.Count())}), nullptr);
}

TEST(SpriteAtlas, CellsArePaintedApartAndInside) {
  SpriteAtlas atlas;
  const auto& sprites = atlas.Sprites();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& a = sprites[i];
    EXPECT_LE(a.x + a.width, atlas.Image().width) << a.name;
    EXPECT_LE(a.y + a.height, atlas.Image().height) << a.name;
    EXPECT_GT(OpaquePixels(atlas, a), a.width * a.height / 20) << a.name << " looks empty";
    for (std::size_t j = i + 1; j < sprites.size(); ++j) {
      const Sprite& b = sprites[j];
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST(SpriteAtlas, SwordLevelsLookDifferent) {
  SpriteAtlas& atlas = SpriteAtlas::Default();
  std::set<std::string> looks;
  for (int level = 1; level <= 5; ++level) {
    const Sprite* s = atlas.Get(atlas.Find("sword_" + std::to_string(level)));
    ASSERT_NE(s, nullptr);
    std::string pixels;
    for (int y = s->y; y < s->y + s->height; ++y)
      pixels.append(reinterpret_cast<const char*>(atlas.Image().At(s->x, y)), static_cast<std::size_t>(s->width) * 4);
    looks.insert(pixels);
  }
  EXPECT_EQ(looks.size(), 5u);
  // The open and the closed hand differ too.
  const Sprite* open = atlas.Get(atlas.Find("hand_open"));
  const Sprite* closed = atlas.Get(atlas.Find("hand_closed"));
  EXPECT_GT(OpaquePixels(atlas, *open), OpaquePixels(atlas, *closed));
}

}  // namespace
