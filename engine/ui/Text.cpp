#include "engine/ui/Text.h"

namespace engine::ui {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const std::vector<RichItem>& Text::Items() {
  if (dirty_ || parsedRich_ != richText) {
    ParseRichText(text_, richText, items_);
    parsedRich_ = richText;
    dirty_ = false;
  }
  return items_;
}

TextStyle Text::Style() const {
  TextStyle style;
  style.fontSize = fontSize;
  style.color = color;
  style.horizontal = horizontalAlignment;
  style.vertical = verticalAlignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  return style;
}

glm::vec2 Text::PreferredSize() {
  return measure_.PreferredSize(Items(), Style(), Font::Default(), SpriteAtlas::Default());
}

void Text::PopulateMesh(UIMesh& mesh, const RectArea& rect) {
  layout_.Build(Items(), Style(), rect, Font::Default(), SpriteAtlas::Default(), &mesh);
}

}  // namespace engine::ui
