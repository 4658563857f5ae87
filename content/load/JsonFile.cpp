#include "content/load/JsonFile.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> read = engine::ReadDataFile(file, error);
  if (!read) return std::nullopt;
  const std::string& text = *read;
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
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
    error = engine::Str("not valid JSON at line ", line, ", column ", column, ": ", e.what());
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Well-formed text the parser still refuses (a number too large for a double) is a bad file too.
    error = engine::Str("not valid JSON: ", e.what());
    return std::nullopt;
  }
}

}  // namespace content
