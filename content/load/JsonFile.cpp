#include "content/load/JsonFile.h"

#include <set>
#include <vector>

#include "content/load/JsonReader.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

// Follows the parse to find a key given twice in one object, and where.
class DuplicateKeys {
 public:
  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        CountElement();
        frames_.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case json::parse_event_t::key:
        if (!frames_.empty() && parsed.is_string()) {
          Frame& object = frames_.back();
          object.key = parsed.get<std::string>();
          if (!object.keys.insert(object.key).second && !first_) first_ = Pointer();
        }
        break;
      case json::parse_event_t::value:
        CountElement();
        break;
    }
    return true;
  }
  const std::optional<std::string>& First() const { return first_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t count = 0;  // elements of an array seen so far
    std::string key;        // the current key of an object
    std::set<std::string> keys;
  };
  void CountElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& f : frames_) pointer = f.array ? JsonReader::Child(pointer, f.count - 1) : JsonReader::Child(pointer, f.key);
    return pointer;
  }
  std::vector<Frame> frames_;
  std::optional<std::string> first_;
};

// The parser's message without its internal tag and its own copy of the place:
// "[json.exception.parse_error.101] parse error at line 3, column 12: syntax error while parsing
// value - unexpected ','; ..." becomes "unexpected ','; ...".
std::string PlainWords(const std::string& what) {
  std::string words = what;
  if (words.rfind("[json.exception.", 0) == 0)
    if (const std::size_t end = words.find("] "); end != std::string::npos) words.erase(0, end + 2);
  if (words.rfind("parse error", 0) == 0)
    if (const std::size_t colon = words.find(": "); colon != std::string::npos) words.erase(0, colon + 2);
  if (const std::size_t dash = words.find(" - "); words.rfind("syntax error", 0) == 0 && dash != std::string::npos)
    words.erase(0, dash + 3);
  return words;
}

}  // namespace

std::optional<json> ParseJsonText(const std::string& text, std::string& error, std::string* pointer) {
  if (pointer) pointer->clear();
  DuplicateKeys duplicates;
  try {
    json parsed = json::parse(text, std::ref(duplicates));
    if (const auto& at = duplicates.First()) {
      if (pointer) *pointer = *at;
      error = engine::Str(pointer ? "" : *at + ": ",
                          "is given twice in one object; only one value can count, so the file is refused");
      return std::nullopt;
    }
    return parsed;
  } catch (const json::parse_error& e) {
    // The parser reports a byte offset; people read lines and columns.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = engine::Str("not valid JSON at line ", line, ", column ", column, ": ", PlainWords(e.what()));
  } catch (const json::exception& e) {
    // Well-formed text the parser still refuses (a number too large for a double) is a bad file too.
    error = engine::Str("not valid JSON: ", PlainWords(e.what()));
  }
  return std::nullopt;
}

std::optional<json> ReadJsonFile(const std::filesystem::path& file, std::string& error, std::string* pointer) {
  if (pointer) pointer->clear();
  const std::optional<std::string> read = engine::ReadDataFile(file, error);
  if (!read) return std::nullopt;
  return ParseJsonText(*read, error, pointer);
}

}  // namespace content
