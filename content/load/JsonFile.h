#pragma once
// Reads a whole authored JSON file through engine::ReadDataFile. On failure `error` says why: the
// reader's words ("cannot be opened: ...", "read error: ...", "is larger than 4 MiB ..."), where the
// text stops being JSON ("not valid JSON at line L, column C: unexpected ..."), or a key given twice
// in one object, which a plain parse would settle silently by keeping the last. `pointer`, when
// given, receives the JSON pointer of the repeated key ("" for every other failure).
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error,
                                           std::string* pointer = nullptr);
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error, std::string* pointer = nullptr);

}  // namespace content
