#include "content/load/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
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
