#pragma once
// RichText: turns a UI text with tags into a flat list of items (glyphs, inline sprites, line breaks).
//
// Tags: <sprite=N> an inline sprite of the UI atlas; <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>;
// <u> ... </u> underline; <size=N> ... </size> a font size in canvas units. Tags nest; a closing tag
// ends the latest open tag of its name and restores what was before it. A line feed, or the two
// characters '\' 'n' (texts from remote configuration carry them that way), break the line.
// Anything that is not a well-formed known tag (unknown names, a bad colour, a closing tag with nothing
// open, a '<' without '>') is shown as the text it is. Tag names are not case sensitive.
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

struct RichItem {
  enum class Kind { Glyph, Sprite, LineBreak };
  Kind kind = Kind::Glyph;
  char32_t codePoint = 0;
  int sprite = -1;
  bool hasColor = false;
  glm::vec4 color{1.f};  // when hasColor; otherwise the text's own colour applies
  float size = 0.f;      // 0: the text's own font size
  bool underline = false;
};

// Clears `out` and fills it; with `richText` false every character is a glyph (line breaks still apply).
void ParseRichText(std::string_view text, bool richText, std::vector<RichItem>& out);

// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); false for anything else.
bool ParseHexColor(std::string_view text, glm::vec4& color);

}  // namespace engine::ui
