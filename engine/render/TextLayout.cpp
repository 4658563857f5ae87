#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct Line {
  std::vector<char32_t> chars;
  float width = 0.f;  // in baked pixels
};

float Advance(const Font& font, char32_t previous, char32_t c) {
  return (previous ? font.Kerning(previous, c) : 0.f) + font.Get(c).advance;
}

float Width(const Font& font, const std::vector<char32_t>& chars) {
  float w = 0.f;
  char32_t previous = 0;
  for (char32_t c : chars) {
    w += Advance(font, previous, c);
    previous = c;
  }
  return w;
}

// Splits into lines at '\n' and, with a wrap width, at the last space that keeps the line inside it
// (a word longer than the width stays whole on its own line).
std::vector<Line> BreakLines(const Font& font, std::string_view utf8, float wrapBaked) {
  std::vector<Line> lines(1);
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8.data(), utf8.size(), i);
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    if (c == U'\r') continue;
    Line& line = lines.back();
    line.chars.push_back(c);
    if (wrapBaked > 0.f && c != U' ' && Width(font, line.chars) > wrapBaked) {
      const auto space = std::find(line.chars.rbegin(), line.chars.rend(), U' ');
      if (space != line.chars.rend()) {
        const auto cut = space.base();  // first char after the space
        Line next;
        next.chars.assign(cut, line.chars.end());
        line.chars.erase(cut - 1, line.chars.end());
        lines.push_back(std::move(next));
      }
    }
  }
  for (Line& line : lines) {
    while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back();
    line.width = Width(font, line.chars);
  }
  return lines;
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings) {
  TextLayoutResult result;
  const float scale = settings.pixelSize / font.BakedPixelSize();
  if (scale <= 0.f) return result;
  const std::vector<Line> lines = BreakLines(font, utf8, settings.wrapWidth / scale);
  const float lineHeight = font.LineHeight() * scale;
  float blockWidth = 0.f;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width * scale);
  result.lines = static_cast<int>(lines.size());
  result.size = {settings.wrapWidth > 0.f ? settings.wrapWidth : blockWidth, lineHeight * lines.size()};

  float top = 0.f;
  if (settings.vertical == VerticalAlign::Middle) top = -result.size.y * 0.5f;
  if (settings.vertical == VerticalAlign::Bottom) top = -result.size.y;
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
    for (char32_t c : line.chars) {
      if (previous) x += font.Kerning(previous, c) * scale;
      const Glyph& g = font.Get(c);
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
  return result;
}

}  // namespace engine
