// The game's icons in the UI atlas: the coin is <sprite=0>, and each sword level has its own look.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/GameSprites.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

using engine::ui::Sprite;
using engine::ui::SpriteAtlas;

TEST(GameSprites, CoinFirstAndSwordLevelsLookDifferent) {
  // The icons have to be in the default atlas before the lookups below.
  content::HandInGameSprites();
  SpriteAtlas& atlas = SpriteAtlas::Default();
  EXPECT_EQ(atlas.Find("coin").index, 0) << "<sprite=0> is the currency icon";
  std::set<std::string> looks;
  for (int level = 1; level <= content::kSwordIconLevels; ++level) {
    const Sprite* s = atlas.Get(atlas.Find("sword_" + std::to_string(level)));
    // A fatal assertion, because the loop below dereferences s.
    ASSERT_NE(s, nullptr) << level;
    std::string pixels;
    // Copies the sprite's rectangle row by row, four bytes per pixel, with an explicit length so
    // that zero bytes are kept.
    for (int y = s->y; y < s->y + s->height; ++y)
      pixels.append(reinterpret_cast<const char*>(atlas.Image().At(s->x, y)), static_cast<std::size_t>(s->width) * 4);
    looks.insert(pixels);
  }
  // Identical icons collapse into one set entry, so any duplicate makes the size fall short.
  EXPECT_EQ(looks.size(), static_cast<std::size_t>(content::kSwordIconLevels));
  EXPECT_TRUE(atlas.Find("rounded_rect")) << "the engine's own sprites stay";
}

}  // namespace
