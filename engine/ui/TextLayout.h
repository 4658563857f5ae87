#pragma once
// TextLayout: places rich-text items in a rectangle: line breaking, wrapping at spaces (a word wider
// than the rect breaks between characters), alignment, and the quads of glyphs, inline sprites and
// underlines. Units are canvas units; the font's baked metrics scale by size / BakedPixelSize.
// Inline sprites are as tall as the font size, keep their aspect and sit a little below the baseline.
// A sprite index that the atlas lacks takes no room and draws nothing.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextAlign.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

using engine::HorizontalAlign;
using engine::VerticalAlign;

struct TextStyle {
  float fontSize = 36.f;
  glm::vec4 color{1.f};
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.f;  // multiplies the font's line height
};

struct TextLine {
  std::size_t first = 0, end = 0;  // items [first, end), trailing spaces excluded
  float width = 0.f;
  float height = 0.f;
  float baseline = 0.f;  // from the top of the text block, downwards
  float x = 0.f;         // left edge of the line from the rect's left edge
};

class TextLayout {
 public:
  // Lays `items` out in `rect`. With `mesh` set, appends the quads (font atlas and sprite atlas).
  void Build(const std::vector<RichItem>& items, const TextStyle& style, const RectArea& rect, Font& font,
             SpriteAtlas& atlas, UIMesh* mesh);
  // Width and height of the text without wrapping.
  glm::vec2 PreferredSize(const std::vector<RichItem>& items, const TextStyle& style, Font& font, SpriteAtlas& atlas);

  const std::vector<TextLine>& Lines() const { return lines_; }
  // Pen position (left edge) of each item within its line, after alignment, from the rect's left edge.
  float ItemX(std::size_t item) const { return metrics_[item].x; }
  float TextHeight() const { return textHeight_; }

 private:
  struct ItemMetrics {
    float advance = 0.f;  // including the kerning with the item before
    float kern = 0.f;     // the part of advance that is kerning (dropped at a line start)
    float size = 0.f;
    float x = 0.f;
    bool space = false;
  };
  void Measure(const std::vector<RichItem>& items, const TextStyle& style, Font& font, SpriteAtlas& atlas);
  void BreakLines(const std::vector<RichItem>& items, float maxWidth, bool wrap, float baseSize, Font& font,
                  float lineSpacing);
  void Emit(const std::vector<RichItem>& items, const TextStyle& style, const RectArea& rect, float top, Font& font,
            SpriteAtlas& atlas, UIMesh& mesh) const;

  std::vector<ItemMetrics> metrics_;
  std::vector<TextLine> lines_;
  float textHeight_ = 0.f;
};

}  // namespace engine::ui
