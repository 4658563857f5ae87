#pragma once
// Reads a whole authored JSON file through engine::ReadDataFile. On failure `error` says why: the
// reader's words ("cannot be opened: ...", "read error: ...", "is larger than 4 MiB ..."), or where
// the text stops being JSON ("not valid JSON at line L, column C: ...").
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace content
