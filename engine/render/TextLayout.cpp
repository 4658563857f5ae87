/*
 * Turns UTF-8 text into positioned glyph quads in two passes. BreakLines decodes the text and
 * splits it into runs measured in baked font pixels; LayoutText then scales those runs to the
 * requested size, aligns the block and emits the quads. The wrap width is divided by the scale on
 * the way in and line widths are multiplied by it on the way out, so breaking works purely in the
 * font's own metrics. The scratch lists are per thread.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// The text's characters in one list; a line is a run of it (a space a wrap broke at belongs to
// neither line). Kept between calls, so laying out allocates nothing once it has grown.
struct Line {
  std::size_t first = 0, count = 0;
  float width = 0.f;  // in baked pixels
};
struct Lines {
  std::vector<char32_t> chars;
  std::vector<Line> lines;
};

float Advance(const Font& font, char32_t previous, char32_t c) {
  return (previous ? font.Kerning(previous, c) : 0.f) + font.Get(c).advance;
}

float Width(const Font& font, const char32_t* chars, std::size_t count) {
  float w = 0.f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < count; ++i) {
    w += Advance(font, previous, chars[i]);
    previous = chars[i];
  }
  return w;
}

// Splits into lines at '\n' and, with a wrap width, at the last space that keeps the line inside it
// (a word longer than the width stays whole on its own line).
void BreakLines(const Font& font, std::string_view utf8, float wrapBaked, Lines& out) {
  out.chars.clear();
  // Starting with one line means empty text still reports one line and one line's height.
  out.lines.assign(1, Line{});
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8.data(), utf8.size(), i);
    if (c == U'\n') {
      out.lines.push_back({out.chars.size(), 0, 0.f});
      continue;
    }
    if (c == U'\r') continue;
    out.chars.push_back(c);
    Line& line = out.lines.back();
    ++line.count;
    // A space never triggers a break. If "ab cd" becomes too wide at 'd', the scan stops at k = 2:
    // the line keeps 2 characters and the next starts at 3 with 2. push_back may invalidate
    // `line`, so the loop must end right after it.
    if (wrapBaked > 0.f && c != U' ' && Width(font, out.chars.data() + line.first, line.count) > wrapBaked) {
      for (std::size_t k = line.first + line.count; k-- > line.first;) {
        if (out.chars[k] != U' ') continue;
        const std::size_t end = line.first + line.count;
        line.count = k - line.first;
        out.lines.push_back({k + 1, end - (k + 1), 0.f});
        break;
      }
    }
  }
  // Trailing spaces go before measuring, so they don't shift centred or right-aligned lines.
  for (Line& line : out.lines) {
    while (line.count > 0 && out.chars[line.first + line.count - 1] == U' ') --line.count;
    line.width = Width(font, out.chars.data() + line.first, line.count);
  }
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings) {
  TextLayoutResult result;
  LayoutText(font, utf8, settings, result);
  return result;
}

void LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings, TextLayoutResult& result) {
  result.quads.clear();
  result.size = glm::vec2(0.f);
  result.lines = 0;
  const float scale = settings.pixelSize / font.BakedPixelSize();
  // Must come before the division by scale below; such a size gives an empty result.
  if (scale <= 0.f) return;
  thread_local Lines scratch;
  BreakLines(font, utf8, settings.wrapWidth / scale, scratch);
  const std::vector<Line>& lines = scratch.lines;
  const float lineHeight = font.LineHeight() * scale;
  float blockWidth = 0.f;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width * scale);
  result.lines = static_cast<int>(lines.size());
  result.size = {settings.wrapWidth > 0.f ? settings.wrapWidth : blockWidth, lineHeight * lines.size()};

  float top = 0.f;
  if (settings.vertical == VerticalAlign::Middle) top = -result.size.y * 0.5f;
  if (settings.vertical == VerticalAlign::Bottom) top = -result.size.y;
  // Without wrapping the box has zero width at 0, so Center starts at -w/2 and Right at -w. With a
  // wrap width of 200 and a line of 50, they start at -25 and 50.
  const float boxLeft = settings.wrapWidth > 0.f ? -settings.wrapWidth * 0.5f : 0.f;
  const float boxWidth = settings.wrapWidth;

  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float w = line.width * scale;
    float x = boxLeft;
    if (settings.horizontal == HorizontalAlign::Center) x = boxLeft + (boxWidth - w) * 0.5f;
    if (settings.horizontal == HorizontalAlign::Right) x = boxLeft + boxWidth - w;
    const float baseline = top + lineHeight * l + font.Ascent() * scale;
    char32_t previous = 0;
    for (std::size_t k = line.first; k < line.first + line.count; ++k) {
      const char32_t c = scratch.chars[k];
      if (previous) x += font.Kerning(previous, c) * scale;
      const Glyph& g = font.Get(c);
      // A glyph without area gets no quad but still moves the pen.
      if (g.size.x > 0.f && g.size.y > 0.f) {
        TextQuad q;
        q.min = {x + g.offset.x * scale, baseline + g.offset.y * scale};
        q.max = q.min + g.size * scale;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        result.quads.push_back(q);
      }
      x += g.advance * scale;
      previous = c;
    }
  }
}

}  // namespace engine
