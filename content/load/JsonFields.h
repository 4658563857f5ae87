#pragma once
// Reading authored JSON into an object through its field table (game/core/config/FieldTable.h).
//
// ReadFields(object, json, table, problems, pointer) sets every listed field found in the JSON
// object. A value of the wrong kind is reported (with its JSON pointer) and the field keeps its
// authored default; a field missing from the file is reported as a warning and keeps its default;
// a key the table does not know is reported as a warning. OtherField entries are left to the caller.
//
// Kinds: bool (true/false), int and long (whole numbers within range), float and double (numbers),
// text, arrays of these, materials ({"shader": "Lit", "color": [r, g, b, a], "secondaryColor": [...]}),
// 2D vectors [x, y] and colours [r, g, b, a] (0..1).
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "content/load/ConfigProblems.h"
#include "game/core/config/FieldTable.h"

namespace content {

namespace json_read {
// Each reader returns false (after reporting) when the value does not fit; `out` is then untouched.
bool Read(const nlohmann::json& v, bool& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, int& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, long long& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, float& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, double& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, std::string& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, engine::vec2& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, engine::vec4& out, const std::string& ptr, ConfigProblems& problems);
bool Read(const nlohmann::json& v, game::MaterialHandle& out, const std::string& ptr, ConfigProblems& problems);

template <typename E>
bool Read(const nlohmann::json& v, std::vector<E>& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_array()) {
    problems.Error(ptr, "expected an array");
    return false;
  }
  std::vector<E> values;
  for (std::size_t i = 0; i < v.size(); ++i) {
    E element{};
    if (!Read(v[i], element, ptr + "/" + std::to_string(i), problems)) return false;
    values.push_back(element);
  }
  out = std::move(values);
  return true;
}
}  // namespace json_read

// "/a~b/c" escaping of one pointer token.
std::string PointerToken(std::string_view key);

template <typename T>
void ReadFields(T& object, const nlohmann::json& json, const game::FieldTable<T>& table, ConfigProblems& problems,
                const std::string& pointer = {}) {
  if (!json.is_object()) {
    problems.Error(pointer, "expected an object");
    return;
  }
  for (const auto& field : table) {
    if (std::holds_alternative<game::OtherField>(field.member)) continue;
    const std::string ptr = pointer + "/" + PointerToken(field.name);
    auto it = json.find(std::string(field.name));
    if (it == json.end()) {
      problems.Warning(ptr, "missing; the authored default is used");
      continue;
    }
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<decltype(member), game::OtherField>) {
            auto& value = object.*member;
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, std::vector<bool>>) {
              std::vector<int> ints;
              if (json_read::Read(*it, ints, ptr, problems)) value.assign(ints.begin(), ints.end());
            } else {
              json_read::Read(*it, value, ptr, problems);
            }
          }
        },
        field.member);
  }
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!game::FindField(table, it.key())) problems.Warning(pointer + "/" + PointerToken(it.key()), "unknown field, ignored");
}

// Parses a whole file; false (with one problem naming the line and column) when it cannot.
bool ParseJsonFile(const std::filesystem::path& file, nlohmann::json& out, ConfigProblems& problems);

}  // namespace content
