#pragma once
// Reads a whole authored JSON file. On failure `error` says why: "cannot be opened", or where the
// text stops being JSON ("not valid JSON at line L, column C: ...").
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace content
