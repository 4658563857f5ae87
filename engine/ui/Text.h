#pragma once
// Text: a UI text in its rect, with the shared font and the rich-text tags of RichText.h
// (inline sprites come from the UI sprite atlas). Wraps at the rect's width when `wrap` is set;
// text that does not fit overflows the rect rather than being cut. Not a pointer target by default,
// so a label on a button lets presses through to the button's image and HUD texts do not count as
// "pointer over UI"; set raycastTarget on a text that is a button's only graphic.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  float fontSize = 36.f;
  HorizontalAlign horizontalAlignment = HorizontalAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.f;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  // Changes with every change of the text, so that a layout can tell the text it measured.
  std::uint64_t TextVersion() const { return textVersion_; }

  // The parsed items of the current text.
  const std::vector<RichItem>& Items();
  // Width and height the text needs without wrapping, in canvas units.
  glm::vec2 PreferredSize();
  // The layout of the last built mesh (lines, positions).
  const TextLayout& Layout() const { return layout_; }

 protected:
  void PopulateMesh(UIMesh& mesh, const RectArea& rect) override;
  bool MeshOutOfDate() const override;

 private:
  TextStyle Style() const;
  // What the last mesh was built from.
  struct Built {
    std::uint64_t textVersion = 0;
    TextStyle style;
    bool rich = true;
    std::uint64_t epoch = 0;
  };
  std::string text_;
  std::uint64_t textVersion_ = 1;
  Built built_;
  std::vector<RichItem> items_;
  bool parsedRich_ = true;
  bool dirty_ = true;
  TextLayout layout_;
  TextLayout measure_;  // kept apart so measuring for a layout group leaves the drawn layout alone
};

}  // namespace engine::ui
