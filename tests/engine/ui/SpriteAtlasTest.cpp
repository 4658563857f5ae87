// The generated sprite atlas: names, indices, packing and that each sprite was really painted.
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
  for (const char* name : {"rounded_rect", "circle", "hand_open", "hand_closed", "tap_ring",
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

// Sprites handed in by the application come first, so its first icon is <sprite=0>; the shared
// atlas is repainted when it exists already, and the engine's sprites are still found by name.
TEST(SpriteAtlas, HandedInSpritesComeFirstAndArePainted) {
  SpriteAtlas& atlas = SpriteAtlas::Default();
  const std::size_t engineCount = atlas.Count();
  SpriteAtlas::HandIn({{"badge", 32, 32, {}, [](const art::Cell& c) { art::PaintSolid(c); }},
                       {"medal", 48, 40, {}, art::PaintCircle}});
  EXPECT_EQ(atlas.Count(), engineCount + 2);
  EXPECT_EQ(atlas.Find("badge").index, 0);
  EXPECT_EQ(atlas.Find("medal").index, 1);
  EXPECT_EQ(atlas.Get(atlas.Find("medal"))->Size(), glm::vec2(48, 40));
  EXPECT_EQ(OpaquePixels(atlas, *atlas.Get(atlas.Find("badge"))), 32 * 32);
  EXPECT_TRUE(atlas.Find("rounded_rect"));
  EXPECT_EQ(atlas.Plain().name, "plain");
  SpriteAtlas::HandIn({});
  EXPECT_EQ(atlas.Count(), engineCount);
  EXPECT_FALSE(atlas.Find("badge"));
}

// The open and the closed hand look different.
TEST(SpriteAtlas, HandsOpenAndClosedDiffer) {
  SpriteAtlas& atlas = SpriteAtlas::Default();
  const Sprite* open = atlas.Get(atlas.Find("hand_open"));
  const Sprite* closed = atlas.Get(atlas.Find("hand_closed"));
  EXPECT_GT(OpaquePixels(atlas, *open), OpaquePixels(atlas, *closed));
}

}  // namespace

// Laying texts out needs only the sprite table: the pixels are painted once, when first asked for,
// so a run that never draws never pays for them.
TEST(SpriteAtlas, PaintsItsPixelsOnlyWhenFirstAskedFor) {
  int painted = 0;
  SpriteAtlas::HandIn({{"counted", 32, 32, {}, [&painted](const art::Cell&) { ++painted; }}});
  {
    SpriteAtlas atlas;
    EXPECT_TRUE(atlas.Find("counted"));
    EXPECT_EQ(painted, 0);
    EXPECT_GT(atlas.Image().width, 0);
    atlas.Image();
    EXPECT_EQ(painted, 1);
  }
  SpriteAtlas::HandIn({});
}
