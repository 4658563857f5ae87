// Text layout: widths from the font, wrapping, line breaks, alignment, sizes and inline sprites.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace engine::ui;

// Runs text through the parser and the layout, then compares the resulting lines and mesh with the
// font's own measurements. Lines parses into items, builds the layout into mesh and returns each
// line as a string; afterwards a test reads widths, baselines and heights from layout, or vertices
// from mesh. The lines hold index ranges into items, so the two must come from the same call. Font
// and atlas are the shared default instances, while items, layout and mesh are fresh for each
// test.
class TextLayoutTest : public ::testing::Test {
 protected:
  // Lays `text` out in a rect `width` wide; returns the text of each line.
  std::vector<std::string> Lines(const std::string& text, float width, TextStyle style = {}) {
    ParseRichText(text, true, items);
    layout.Build(items, style, RectArea{{0, 0}, {width, 1000}}, font, atlas, &mesh);
    std::vector<std::string> out;
    for (const TextLine& line : layout.Lines()) {
      std::string s;
      // The range is half-open, and items that belong to no line, such as newlines and the spaces
      // at a wrap, do not appear in the result.
      for (std::size_t i = line.first; i < line.end; ++i)
        s += items[i].kind == RichItem::Kind::Sprite ? '#' : static_cast<char>(items[i].codePoint);
      out.push_back(s);
    }
    return out;
  }
  // Width of plain text at `size` by the font's own measure.
  float Width(const std::string& s, float size = 36.f) {
    // MeasureWidth answers in baked pixels, so the result is scaled: at size 36, a font baked at
    // 72 would give half the measured width. The default size has to match TextStyle's, which most
    // tests leave alone.
    return font.MeasureWidth(s.data(), s.size()) * size / font.BakedPixelSize();
  }

  engine::Font& font = engine::Font::Default();
  SpriteAtlas& atlas = SpriteAtlas::Default();
  std::vector<RichItem> items;
  TextLayout layout;
  UIMesh mesh;
};

TEST_F(TextLayoutTest, OneLineMeasuresLikeTheFont) {
  EXPECT_EQ(Lines("Level 12", 10000), std::vector<std::string>{"Level 12"});
  EXPECT_NEAR(layout.Lines()[0].width, Width("Level 12"), 0.5f);
  // Without this, a font measuring everything as zero would pass the comparison above.
  EXPECT_GT(layout.Lines()[0].width, 0.f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  const float twoWords = Width("aaa bbb") + 1.f;
  EXPECT_EQ(Lines("aaa bbb ccc", twoWords), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_EQ(Lines("aaa   aaa", Width("aaa") + 1.f), (std::vector<std::string>{"aaa", "aaa"}))
      << "the spaces at a wrap vanish";
  const std::vector<std::string> pieces = Lines("abcdefghij", Width("abcd") + 1.f);
  // Letters differ in width, so the exact number of pieces is left open; the joined text below
  // shows that no character is lost or repeated.
  ASSERT_GE(pieces.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(layout.Lines()[i].width, Width("abcd") + 1.f);
    joined += pieces[i];
  }
  EXPECT_EQ(joined, "abcdefghij");

  TextStyle noWrap;
  noWrap.wrap = false;
  EXPECT_EQ(Lines("aaa bbb ccc", twoWords, noWrap), std::vector<std::string>{"aaa bbb ccc"});

  // A rect with no width (or a collapsed, negative one) still ends: one character a line.
  for (float width : {0.f, -50.f}) {
    EXPECT_EQ(Lines("ab cd", width), (std::vector<std::string>{"a", "b", "c", "d"})) << width;
    EXPECT_EQ(Lines("<sprite=0><sprite=0>", width), (std::vector<std::string>{"#", "#"})) << width;
  }
}

TEST_F(TextLayoutTest, LineBreaksStackLinesDownwards) {
  EXPECT_EQ(Lines("one\ntwo\n\nfour", 10000), (std::vector<std::string>{"one", "two", "", "four"}));
  // This refers to the layout's own lines, so it is read before the next call to Lines rebuilds
  // them.
  const auto& lines = layout.Lines();
  const float lineHeight = 36.f * font.LineHeight() / font.BakedPixelSize();
  EXPECT_NEAR(layout.TextHeight(), 4 * lineHeight, 1e-3f);
  EXPECT_NEAR(lines[1].baseline - lines[0].baseline, lineHeight, 1e-3f);
  EXPECT_EQ(Lines("end\n", 10000), (std::vector<std::string>{"end", ""}));
  EXPECT_EQ(Lines("", 10000), std::vector<std::string>{""});
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndTheBlock) {
  TextStyle style;
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Middle;
  Lines("ab", 400, style);
  const TextLine& centred = layout.Lines()[0];
  EXPECT_NEAR(centred.x, (400.f - centred.width) * 0.5f, 1e-3f);
  // Half the spare height lies above the block, and the baseline is one ascent below the block's
  // top: a block 40 high would start at 480.
  EXPECT_NEAR(centred.baseline, (1000.f - layout.TextHeight()) * 0.5f + 36.f * font.Ascent() / font.BakedPixelSize(),
              1e-3f);
  style.horizontal = HorizontalAlign::Right;
  style.vertical = VerticalAlign::Bottom;
  Lines("ab", 400, style);
  EXPECT_NEAR(layout.Lines()[0].x + layout.Lines()[0].width, 400.f, 1e-3f);
  // The block's height less the ascent is what lies below the baseline, so adding it must reach
  // the rect's bottom edge at 1000.
  EXPECT_NEAR(layout.Lines()[0].baseline + (layout.TextHeight() - 36.f * font.Ascent() / font.BakedPixelSize()),
              1000.f, 1e-3f);
}

TEST_F(TextLayoutTest, SizeTagsGrowTheirLine) {
  Lines("a\n<size=72>b</size>", 10000);
  ASSERT_EQ(layout.Lines().size(), 2u);
  // 72 is twice the default 36, and the first line must keep its normal height.
  EXPECT_NEAR(layout.Lines()[1].height, 2.f * layout.Lines()[0].height, 1e-3f);
  EXPECT_NEAR(layout.Lines()[1].width, Width("b", 72.f), 0.5f);
}

TEST_F(TextLayoutTest, InlineSpritesAreSizedToTheLine) {
  mesh.Clear();
  Lines("9 <sprite=0>", 10000);
  ASSERT_EQ(layout.Lines().size(), 1u);
  // The coin is square: its quad is as tall and as wide as the font size.
  const engine::TextureId spriteTexture = atlas.Texture();
  int spriteQuads = 0;
  for (const UIMeshBatch& b : mesh.batches) {
    if (b.texture != spriteTexture) continue;
    spriteQuads += static_cast<int>(b.indexCount / 6);
    // A quad takes six indices; the first is its bottom-left corner and the third the opposite
    // one, so their difference gives width and height.
    const UIVertex& bl = mesh.vertices[mesh.indices[b.firstIndex]];
    const UIVertex& tr = mesh.vertices[mesh.indices[b.firstIndex + 2]];
    EXPECT_NEAR(tr.position.y - bl.position.y, 36.f, 1e-3f);
    EXPECT_NEAR(tr.position.x - bl.position.x, 36.f, 1e-3f);
  }
  EXPECT_EQ(spriteQuads, 1);
  const float withSprite = layout.Lines()[0].width;
  Lines("9 <sprite=999>", 10000);  // no such sprite: no room, nothing drawn
  // The sprite took 36 units, so losing it must narrow the line by more than 30.
  EXPECT_LT(layout.Lines()[0].width, withSprite - 30.f);
}

TEST_F(TextLayoutTest, UnderlineAndColourReachTheMesh) {
  mesh.Clear();
  Lines("<u><color=#FF000080>ab</color></u>", 10000);
  bool sawUnderline = false, sawRed = false;
  for (const UIMeshBatch& b : mesh.batches) {
    // The text has no sprites, so a batch with the atlas texture can only be the underline.
    if (b.texture == atlas.Texture()) sawUnderline = true;  // the atlas's plain texel
    const glm::vec4& c = mesh.vertices[mesh.indices[b.firstIndex]].color;
    if (c.r == 1.f && c.g == 0.f && std::abs(c.a - 128.f / 255.f) < 1e-3f) sawRed = true;
  }
  EXPECT_TRUE(sawUnderline);
  EXPECT_TRUE(sawRed);
}

}  // namespace
