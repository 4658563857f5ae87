/*
 * Turns parsed rich-text items into positioned lines and mesh quads. Measure gives each item its
 * size, advance and kerning, BreakLines groups the items into lines, Build stacks and aligns those
 * lines, and Emit writes the quads. The steps share metrics_, which runs parallel to the items,
 * and lines_, so they must run in that order on the same item list. PreferredSize runs only the
 * first two and overwrites the same state.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr float kSpriteHeight = 1.f;      // x font size
constexpr float kSpriteDrop = 0.12f;      // below the baseline, x font size
constexpr float kSpriteGap = 0.08f;       // after the sprite, x font size
constexpr float kUnderlineOffset = 0.12f;  // below the baseline, x font size
constexpr float kUnderlineThickness = 0.07f;

float SizeOf(const RichItem& item, float baseSize) { return item.size > 0.f ? item.size : baseSize; }

bool IsSpace(const RichItem& item) {
  return item.kind == RichItem::Kind::Glyph && (item.codePoint == U' ' || item.codePoint == U'\t');
}

// Sprites keep their own colours but fade with the text. An item's alpha multiplies the base
// alpha: 0.5 on a base of 0.5 gives 0.25.
glm::vec4 ColorOf(const RichItem& item, const glm::vec4& base) {
  if (item.kind == RichItem::Kind::Sprite) return {1.f, 1.f, 1.f, base.a};
  return item.hasColor ? glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a * base.a) : base;
}

}  // namespace

void TextLayout::Measure(const std::vector<RichItem>& items, const TextStyle& style, Font& font, SpriteAtlas& atlas) {
  metrics_.resize(items.size());
  const float baked = font.BakedPixelSize();
  // Zero means there is no glyph to kern against; sprites and line breaks reset it so no pair is
  // kerned across them.
  char32_t previous = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RichItem& item = items[i];
    ItemMetrics& m = metrics_[i];
    m = ItemMetrics{};
    m.size = SizeOf(item, style.fontSize);
    m.space = IsSpace(item);
    const float scale = m.size / baked;
    switch (item.kind) {
      case RichItem::Kind::Glyph:
        m.kern = previous ? font.Kerning(previous, item.codePoint) * scale : 0.f;
        m.advance = font.Get(item.codePoint).advance * scale + m.kern;
        previous = item.codePoint;
        break;
      case RichItem::Kind::Sprite:
        // A 64 x 64 sprite at size 36 advances 36 + 2.88 = 38.88. For an unknown index the advance
        // stays 0, which Emit takes as nothing to draw.
        if (const Sprite* s = atlas.Get(SpriteId{item.sprite}); s && s->height > 0)
          m.advance = m.size * kSpriteHeight * static_cast<float>(s->width) / static_cast<float>(s->height) +
                      m.size * kSpriteGap;
        previous = 0;
        break;
      case RichItem::Kind::LineBreak: previous = 0; break;
    }
  }
}

// Each pass of the outer loop finds one line [i, end) and the start of the next. Text without
// items still yields one empty line of the base size.
void TextLayout::BreakLines(const std::vector<RichItem>& items, float maxWidth, bool wrap, float baseSize,
                            Font& font, float lineSpacing) {
  lines_.clear();
  const float baked = font.BakedPixelSize();
  const std::size_t n = items.size();
  // Adds the line of items [first, end); `emptySize` sizes a line without items.
  const auto addLine = [&](std::size_t first, std::size_t end, float emptySize) {
    std::size_t last = end;
    while (last > first && metrics_[last - 1].space) --last;  // trailing spaces take no room
    TextLine line;
    line.first = first;
    line.end = last;
    float x = 0.f, lineSize = 0.f;
    for (std::size_t j = first; j < last; ++j) {
      metrics_[j].x = x;
      // Kerning against the item on the previous line has no meaning at a line start, so it is
      // taken out, as in the width test below and in Emit.
      x += j == first ? metrics_[j].advance - metrics_[j].kern : metrics_[j].advance;
      lineSize = std::max(lineSize, metrics_[j].size);
    }
    // A line without visible items takes the size of the line break that ends it, so blank lines
    // keep their height.
    if (lineSize <= 0.f) lineSize = emptySize > 0.f ? emptySize : baseSize;
    line.width = x;
    line.height = lineSize * font.LineHeight() / baked * lineSpacing;
    // Line spacing is left out here, so it changes the distance to the next line but not where the
    // first baseline sits.
    line.baseline = lineSize * font.Ascent() / baked;  // from the line's top until Build stacks the lines
    lines_.push_back(line);
  };
  std::size_t i = 0;
  for (;;) {
    std::size_t end = n, next = n;
    bool wrapped = false;
    float width = 0.f;
    std::size_t breakAt = i;  // the item after the last space of the line; i: none yet
    for (std::size_t j = i; j < n; ++j) {
      const ItemMetrics& m = metrics_[j];
      if (items[j].kind == RichItem::Kind::LineBreak) {
        end = j;
        next = j + 1;
        break;
      }
      const float advance = j == i ? m.advance - m.kern : m.advance;
      // Spaces never force a break, and j > i puts at least one item on each line, so the loop
      // advances even at zero width. With items 20 wide and a limit of 100, "aaa bbb" overflows at
      // the second b (120) and goes back to breakAt = 4; addLine then trims the space, leaving
      // "aaa".
      if (wrap && !m.space && j > i && width + advance > maxWidth) {
        end = next = breakAt > i ? breakAt : j;
        wrapped = true;
        break;
      }
      width += advance;
      if (m.space) breakAt = j + 1;
    }
    addLine(i, end, end < n ? metrics_[end].size : baseSize);
    i = next;
    if (wrapped)
      while (i < n && metrics_[i].space) ++i;  // a wrapped line does not start with the spaces it broke at
    if (i >= n) {
      // For an "a" followed by a line break, the break is the last item, so the loop would stop
      // after one line; this adds the empty second one.
      if (!wrapped && end < n) addLine(n, n, metrics_[end].size);  // the text ends with a line break
      break;
    }
  }
}

void TextLayout::Build(const std::vector<RichItem>& items, const TextStyle& style, const RectArea& rect, Font& font,
                       SpriteAtlas& atlas, UIMesh* mesh) {
  Measure(items, style, font, atlas);
  const glm::vec2 size = rect.Size();
  BreakLines(items, size.x, style.wrap, style.fontSize, font, style.lineSpacing);
  float y = 0.f;
  for (TextLine& line : lines_) {
    // Adds the heights of the lines above, so it has to come before y grows by this line's own
    // height.
    line.baseline += y;
    y += line.height;
    switch (style.horizontal) {
      case HorizontalAlign::Left: line.x = 0.f; break;
      case HorizontalAlign::Center: line.x = (size.x - line.width) * 0.5f; break;
      case HorizontalAlign::Right: line.x = size.x - line.width; break;
    }
    for (std::size_t j = line.first; j < line.end; ++j) metrics_[j].x += line.x;
  }
  textHeight_ = y;
  float top = 0.f;
  // In a rect 100 high, text 60 high starts at 20 for Middle and 40 for Bottom. Taller text gives
  // a negative top and spills over the upper edge.
  switch (style.vertical) {
    case VerticalAlign::Top: top = 0.f; break;
    case VerticalAlign::Middle: top = (size.y - textHeight_) * 0.5f; break;
    case VerticalAlign::Bottom: top = size.y - textHeight_; break;
  }
  for (TextLine& line : lines_) line.baseline += top;
  // The baselines already contain the vertical offset, so Emit gets 0 for top; passing it again
  // would shift the text twice.
  if (mesh) Emit(items, style, rect, 0.f, font, atlas, *mesh);
}

glm::vec2 TextLayout::PreferredSize(const std::vector<RichItem>& items, const TextStyle& style, Font& font,
                                    SpriteAtlas& atlas) {
  Measure(items, style, font, atlas);
  // With wrapping off the maximum width is not read, so 0 is harmless and only line breaks end a
  // line.
  BreakLines(items, 0.f, false, style.fontSize, font, style.lineSpacing);
  glm::vec2 size(0.f);
  for (const TextLine& line : lines_) {
    size.x = std::max(size.x, line.width);
    size.y += line.height;
  }
  return size;
}

void TextLayout::Emit(const std::vector<RichItem>& items, const TextStyle& style, const RectArea& rect, float top,
                      Font& font, SpriteAtlas& atlas, UIMesh& mesh) const {
  const float baked = font.BakedPixelSize();
  const TextureId fontTexture = font.AtlasTexture();
  // Text space is y down from the rect's top-left; the mesh is y up.
  const auto toLocal = [&](float x, float y) { return glm::vec2(rect.min.x + x, rect.max.y - (y + top)); };
  for (const TextLine& line : lines_)
    for (std::size_t j = line.first; j < line.end; ++j) {
      const RichItem& item = items[j];
      const ItemMetrics& m = metrics_[j];
      const glm::vec4 color = ColorOf(item, style.color);
      // m.x lies before the kerning: at x = 40 with a kern of -2 the glyph is drawn from 38.
      const float penX = m.x + (j == line.first ? 0.f : m.kern);
      if (item.kind == RichItem::Kind::Glyph && !m.space) {
        const Glyph& g = font.Get(item.codePoint);
        const float scale = m.size / baked;
        const float x0 = penX + g.offset.x * scale, y0 = line.baseline + g.offset.y * scale;
        if (g.size.x > 0.f && g.size.y > 0.f)
          mesh.AddRect(toLocal(x0, y0 + g.size.y * scale), toLocal(x0 + g.size.x * scale, y0), g.uvMin, g.uvMax, color,
                       fontTexture);
      } else if (item.kind == RichItem::Kind::Sprite) {
        if (const Sprite* s = atlas.Get(SpriteId{item.sprite}); s && m.advance > 0.f) {
          const float h = m.size * kSpriteHeight;
          // Takes the gap back out of the advance to recover the drawn width: 38.88 - 2.88 = 36.
          const float w = m.advance - m.size * kSpriteGap;
          const float bottom = line.baseline + m.size * kSpriteDrop;
          mesh.AddRect(toLocal(penX, bottom), toLocal(penX + w, bottom - h), s->uvTopLeft, s->uvBottomRight, color,
                       atlas.Texture());
        }
      }
      // Runs from m.x over the whole advance, spaces included, so underlines of neighbouring items
      // meet without gaps.
      if (item.underline) {
        const float y = line.baseline + m.size * kUnderlineOffset;
        const float x1 = m.x + (j == line.first ? m.advance - m.kern : m.advance);
        const Sprite& plain = atlas.Plain();
        mesh.AddRect(toLocal(m.x, y + m.size * kUnderlineThickness), toLocal(x1, y), plain.uvTopLeft,
                     plain.uvBottomRight, color, atlas.Texture());
      }
    }
}

}  // namespace engine::ui
