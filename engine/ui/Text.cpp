/*
 * Caches parsed rich text and rebuilds its mesh only when an input changed. SetText bumps a
 * version, PopulateMesh records that version with the style and epoch, and MeshOutOfDate compares
 * the record with the present.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
  ++textVersion_;
}

// Parses lazily; richText is a public field that can change without a setter, so its last parsed
// value is compared here.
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
  // Must record every input that MeshOutOfDate compares, or a change to it would go unnoticed.
  built_ = {textVersion_, Style(), richText, Renderer::Epoch()};
  layout_.Build(Items(), built_.style, rect, Font::Default(), SpriteAtlas::Default(), &mesh);
}

bool Text::MeshOutOfDate() const {
  const TextStyle now = Style();
  const TextStyle& was = built_.style;
  // The epoch: texture ids in the mesh belong to the renderer they were made on.
  return built_.textVersion != textVersion_ || built_.rich != richText || built_.epoch != Renderer::Epoch() ||
         now.fontSize != was.fontSize || now.color != was.color || now.horizontal != was.horizontal ||
         now.vertical != was.vertical || now.wrap != was.wrap || now.lineSpacing != was.lineSpacing;
}

}  // namespace engine::ui
