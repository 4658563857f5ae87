// Rich-text parsing: tags, nesting, line breaks and everything that must stay plain text.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::ui::RichItem;

// Feeds marked-up strings to the parser and checks the items that come out, mostly as one readable
// string per input. Describe walks the items and writes a style marker wherever the attributes
// change, with ColorHex turning colours back into eight hex digits, so expected results can be
// plain literals. The code point test reads the items directly, because Describe prints non-ASCII
// characters as "?". Hex colours are checked through ParseHexColor alone.
std::string ColorHex(const glm::vec4& c) {
  // The half added before each cast rounds to the nearest byte, so 128/255 prints as 80 even if
  // the float product falls just under 128.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", static_cast<int>(c.r * 255.f + 0.5f),
                static_cast<int>(c.g * 255.f + 0.5f), static_cast<int>(c.b * 255.f + 0.5f),
                static_cast<int>(c.a * 255.f + 0.5f));
  return buf;
}

// Runs of equal style as "{attributes}text"; a plain run after a styled one is "{}text".
// Sprites are "<N>", line breaks "/".
std::string Describe(const std::vector<RichItem>& items) {
  std::string out, current;
  for (const RichItem& item : items) {
    // Attributes go in a fixed order, colour, underline, size, so equal styles give equal strings
    // and a string compare finds the changes.
    std::string style;
    if (item.hasColor) style += "c=" + ColorHex(item.color);
    if (item.underline) style += std::string(style.empty() ? "" : " ") + "u";
    if (item.size > 0.f) style += std::string(style.empty() ? "" : " ") + "s=" + std::to_string(static_cast<int>(item.size));
    if (style != current && !(out.empty() && style.empty())) out += "{" + style + "}";
    current = style;
    switch (item.kind) {
      case RichItem::Kind::Glyph:
        if (item.codePoint < 0x80) out += static_cast<char>(item.codePoint);
        else out += "?";
        break;
      case RichItem::Kind::Sprite: out += "<" + std::to_string(item.sprite) + ">"; break;
      case RichItem::Kind::LineBreak: out += "/"; break;
    }
  }
  return out;
}

struct Case {
  const char* text;
  const char* expected;
};

TEST(RichText, ParsesTagsAndKeepsEverythingElseAsText) {
  // In the row with the doubled backslash the parser receives a backslash and an n as two
  // characters, and must break the line as for a real newline.
  const Case cases[] = {
      {"plain", "plain"},
      {"a<color=#FF0000>b</color>c", "a{c=FF0000FF}b{}c"},
      {"<color=#00ff0080>x</color>", "{c=00FF0080}x"},
      {"<u>under</u>", "{u}under"},
      {"<size=45>big</size>n", "{s=45}big{}n"},
      {"<color=#112233><u>ab</u>c</color>", "{c=112233FF u}ab{c=112233FF}c"},
      {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", "{c=FF0000FF}r{c=0000FFFF}b{c=FF0000FF}r"},
      {"<u><size=30>a</u>b</size>", "{u s=30}a{s=30}b"},  // closed out of order: each tag ends its own change
      {"1.2k <sprite=0>", "1.2k <0>"},
      {"<sprite=12>x", "<12>x"},
      {"<COLOR=#ff0000>x</Color>", "{c=FF0000FF}x"},
      {"a\nb", "a/b"},
      {"a\\nb", "a/b"},
      {"a\n", "a/"},
      // Unknown tags, bad values and stray closings stay as text.
      {"<b>x</b>", "<b>x</b>"},
      {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
      {"<color=#FFF>x", "<color=#FFF>x"},
      {"<color=red>x", "<color=red>x"},
      {"</u>x", "</u>x"},
      {"<size=0>x", "<size=0>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"<sprite=x>", "<sprite=x>"},
      {"<sprite=-1>", "<sprite=-1>"},
      {"a < b > c", "a < b > c"},
      {"<color=#FF0000", "<color=#FF0000"},
      {"<<u>x", "<{u}x"},
      {"a<", "a<"},
      {"<color=#12>x", "<color=#12>x"},
      {"<size=-5>x", "<size=-5>x"},
      {"<size=inf>x", "<size=inf>x"},  // a size that is not a finite number would lay out nowhere
      {"<size=nan>x", "<size=nan>x"},
      {"<sprite=999>", "<999>"},  // parsed; the layout draws an index the atlas lacks as nothing
      {"<u>open", "{u}open"},     // an unclosed tag lasts to the end
  };
  std::vector<RichItem> items;
  for (const Case& c : cases) {
    // The vector is reused, so each parse has to replace what the last one left; leftovers would
    // show up in the next description.
    engine::ui::ParseRichText(c.text, true, items);
    EXPECT_EQ(Describe(items), c.expected) << "text: " << c.text;
  }
}

TEST(RichText, OfferTextWithNestedTagsAndSizes) {
  std::vector<RichItem> items;
  engine::ui::ParseRichText(
      "Increases gate limit from\n<u><color=#333333>10</color></u> to <u><color=#119900> <size=45>20</size></color></u>",
      true, items);
  // The space before the size tag is already coloured and underlined, so it forms a run of its own
  // ahead of the 20. Nothing follows the last closing tags, so no "{}" ends the string.
  EXPECT_EQ(Describe(items),
            "Increases gate limit from/{c=333333FF u}10{} to {c=119900FF u} {c=119900FF u s=45}20");
}

TEST(RichText, PlainModeShowsTagsButStillBreaksLines) {
  std::vector<RichItem> items;
  engine::ui::ParseRichText("<u>x</u>\ny", false, items);
  EXPECT_EQ(Describe(items), "<u>x</u>/y");
}

TEST(RichText, Utf8BecomesCodePoints) {
  std::vector<RichItem> items;
  // Two bytes, then three, make one code point each, and the tags yield no items, hence a count of
  // 2.
  engine::ui::ParseRichText("\xC3\xA9<u>\xE2\x82\xAC</u>", true, items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].codePoint, U'\u00E9');
  EXPECT_EQ(items[1].codePoint, U'\u20AC');
  EXPECT_TRUE(items[1].underline);
}

TEST(RichText, HexColours) {
  glm::vec4 c;
  ASSERT_TRUE(engine::ui::ParseHexColor("#FF8000", c));
  EXPECT_FLOAT_EQ(c.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  ASSERT_TRUE(engine::ui::ParseHexColor("#00000000", c));
  EXPECT_FLOAT_EQ(c.a, 0.f);
  // Five, seven and nine digits sit just beside the accepted six and eight; the last entry has the
  // right length but no hex digits.
  for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF8000F", "#FF8000FFF", "#XYZXYZ"})
    EXPECT_FALSE(engine::ui::ParseHexColor(bad, c)) << bad;
}

}  // namespace
