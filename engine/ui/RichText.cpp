/*
 * Scans the text once from left to right, copying the style in force into the glyph items it
 * appends. A bracketed body goes to ApplyTag, which either changes the StyleStack, appends a
 * sprite item, or refuses. After a refusal the '<' is emitted as an ordinary glyph and scanning
 * resumes just behind it, so malformed markup stays visible. The stack is kept per thread and is
 * reset at the start of a parse.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>

#include "engine/render/Font.h"

namespace engine::ui {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// from_chars stops at the first character it cannot use, so the ptr == end test is what refuses
// "12px".
bool ParseNumber(std::string_view text, float& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool ParseIndex(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0;
}

// The style in force and the tags that changed it, so each closing tag restores its own opening.
class StyleStack {
 public:
  enum class Tag { Color, Underline, Size };
  void Reset() {
    entries_.clear();
    current_ = {};
  }
  // Saves the style as it is now, so it must run before the caller changes Current().
  void Push(Tag tag) { entries_.push_back({tag, current_}); }
  // Restores the style before the latest open `tag`; false when none is open.
  bool Pop(Tag tag) {
    // Searches from the newest entry down; the decrement inside the condition lets the unsigned
    // index reach 0 without wrapping.
    for (std::size_t i = entries_.size(); i-- > 0;)
      if (entries_[i].tag == tag) {
        // A tag closed out of order keeps the later tags' changes to other properties.
        const Style before = entries_[i].before;
        switch (tag) {
          case Tag::Color:
            current_.hasColor = before.hasColor;
            current_.color = before.color;
            break;
          case Tag::Underline: current_.underline = before.underline; break;
          case Tag::Size: current_.size = before.size; break;
        }
        // The entry may sit in the middle; tags opened after it stay open and can still be closed.
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  struct Style {
    bool hasColor = false;
    glm::vec4 color{1.f};
    float size = 0.f;
    bool underline = false;
  };
  Style& Current() { return current_; }

 private:
  struct Entry {
    Tag tag;
    Style before;
  };
  std::vector<Entry> entries_;
  Style current_;
};

// Applies a tag's body (between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view body, StyleStack& styles, std::vector<RichItem>& out) {
  using Tag = StyleStack::Tag;
  if (!body.empty() && body[0] == '/') {
    const std::string_view name = body.substr(1);
    if (EqualsIgnoreCase(name, "color")) return styles.Pop(Tag::Color);
    if (EqualsIgnoreCase(name, "u")) return styles.Pop(Tag::Underline);
    if (EqualsIgnoreCase(name, "size")) return styles.Pop(Tag::Size);
    return false;
  }
  if (EqualsIgnoreCase(body, "u")) {
    styles.Push(Tag::Underline);
    styles.Current().underline = true;
    return true;
  }
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = body.substr(0, eq);
  std::string_view value = body.substr(eq + 1);
  // The length test stops a lone quote from counting as both its opening and closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (EqualsIgnoreCase(name, "color")) {
    glm::vec4 c;
    // Values are checked before Push, so a refused tag leaves the stack as it was and needs no
    // undoing.
    if (!ParseHexColor(value, c)) return false;
    styles.Push(Tag::Color);
    styles.Current().hasColor = true;
    styles.Current().color = c;
    return true;
  }
  if (EqualsIgnoreCase(name, "size")) {
    float size = 0.f;
    // from_chars also accepts "nan" and "inf": the negated comparison rejects NaN, and isfinite
    // rejects infinity.
    if (!ParseNumber(value, size) || !(size > 0.f) || !std::isfinite(size)) return false;
    styles.Push(Tag::Size);
    styles.Current().size = size;
    return true;
  }
  if (EqualsIgnoreCase(name, "sprite")) {
    int index = 0;
    if (!ParseIndex(value, index)) return false;
    // A sprite takes the size and underline in force but not the colour. It pushes nothing, so it
    // has no closing tag.
    const auto& st = styles.Current();
    RichItem item;
    item.kind = RichItem::Kind::Sprite;
    item.sprite = index;
    item.size = st.size;
    item.underline = st.underline;
    out.push_back(item);
    return true;
  }
  return false;
}

}  // namespace

bool ParseHexColor(std::string_view text, glm::vec4& color) {
  // The two allowed lengths leave whole pairs of digits after '#', which keeps text[i + 1] in
  // range below.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha stays 1 when six digits are given: "#FF8000" yields 1, 128 / 255 = 0.502, 0 and 1.
  // `color` is written only once the digits have passed.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void ParseRichText(std::string_view text, bool richText, std::vector<RichItem>& out) {
  out.clear();
  // Reused between calls to keep its storage; Reset drops the tags an earlier text left open.
  thread_local StyleStack styles;
  styles.Reset();
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Tested before tags and regardless of richText. The two-character form advances by 2, so its
    // 'n' is not shown.
    if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
      RichItem item;
      item.kind = RichItem::Kind::LineBreak;
      item.size = styles.Current().size;
      out.push_back(item);
      i += c == '\n' ? 1 : 2;
      continue;
    }
    if (richText && c == '<') {
      const std::size_t close = text.find('>', i + 1);
      // A second '<' before the '>' means the first one opens no tag. In "a < b <u>" the first is
      // shown as text and the <u> still works.
      const std::size_t nextOpen = text.find('<', i + 1);
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
          ApplyTag(text.substr(i + 1, close - i - 1), styles, out)) {
        i = close + 1;
        continue;
      }
    }
    const auto& st = styles.Current();
    RichItem item;
    // Nothing else advances `i` on this path, so the loop relies on NextCodePoint to move it past
    // the character read.
    item.codePoint = NextCodePoint(text.data(), text.size(), i);
    item.hasColor = st.hasColor;
    item.color = st.color;
    item.size = st.size;
    item.underline = st.underline;
    out.push_back(item);
  }
}

}  // namespace engine::ui
