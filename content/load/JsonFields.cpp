/*
 * Holds the typed readers that ReadFields picks by a field's type, plus pointer escaping and
 * whole-file parsing. The public Read overloads check the kind and pass numbers and vectors to
 * shared templates. Each failure is reported once, where it is found, with its JSON pointer;
 * callers just pass false upwards. A reader writes its output only after everything has fitted, so
 * a failed field keeps its default.
 */
#include "content/load/JsonFields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/load/JsonFile.h"
#include "engine/render/Material.h"

namespace content {
namespace json_read {
namespace {

std::string KindOf(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    default: return "a number";
  }
}

// Accepts only values the parser stored as integers, so 5.0 is refused as a number with a
// fraction.
template <typename N>
bool ReadWhole(const nlohmann::json& v, N& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_number_integer()) {
    problems.Error(ptr, "expected a whole number, got " + KindOf(v));
    return false;
  }
  // Unsigned values are compared as unsigned, because one above the long long maximum would not
  // survive the conversion to long long. Signed ones need both ends checked. For an int field,
  // 3000000000 fails the first test and -3000000000 the second.
  if (v.is_number_unsigned() ? v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<N>::max())
                             : (v.get<long long>() < std::numeric_limits<N>::min() ||
                                v.get<long long>() > std::numeric_limits<N>::max())) {
    problems.Error(ptr, "the number is out of range");
    return false;
  }
  out = static_cast<N>(v.get<long long>());
  return true;
}

template <typename N>
bool ReadReal(const nlohmann::json& v, N& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_number()) {
    problems.Error(ptr, "expected a number, got " + KindOf(v));
    return false;
  }
  const double d = v.get<double>();
  // Tested after narrowing to the target type: 1e39 is refused for a float but fits a double.
  if (!std::isfinite(static_cast<N>(d))) {
    problems.Error(ptr, "the number is out of range");
    return false;
  }
  out = static_cast<N>(d);
  return true;
}

// The length must be exactly N. Elements go into a local first, so a bad third number leaves the
// caller's vector whole, and its problem points at that element, such as "/color/2".
template <int N, typename V>
bool ReadVector(const nlohmann::json& v, V& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_array() || v.size() != N) {
    problems.Error(ptr, "expected an array of " + std::to_string(N) + " numbers");
    return false;
  }
  V result{};
  for (int i = 0; i < N; ++i)
    if (!ReadReal(v[static_cast<std::size_t>(i)], result[i], ptr + "/" + std::to_string(i), problems)) return false;
  out = result;
  return true;
}

}  // namespace

// Strict on kind: 0 and 1 are not taken as false and true.
bool Read(const nlohmann::json& v, bool& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_boolean()) {
    problems.Error(ptr, "expected true or false, got " + KindOf(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool Read(const nlohmann::json& v, int& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadWhole(v, out, ptr, problems);
}
bool Read(const nlohmann::json& v, long long& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadWhole(v, out, ptr, problems);
}
bool Read(const nlohmann::json& v, float& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadReal(v, out, ptr, problems);
}
bool Read(const nlohmann::json& v, double& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadReal(v, out, ptr, problems);
}

bool Read(const nlohmann::json& v, std::string& out, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_string()) {
    problems.Error(ptr, "expected a text, got " + KindOf(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool Read(const nlohmann::json& v, engine::vec2& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadVector<2>(v, out, ptr, problems);
}
bool Read(const nlohmann::json& v, engine::vec4& out, const std::string& ptr, ConfigProblems& problems) {
  return ReadVector<4>(v, out, ptr, problems);
}

// null is a valid value and clears the handle. Otherwise the material is built aside and handed
// over at the end, so a bad part anywhere leaves the old handle in place. Every key is optional:
// without "shader" it is Lit, without "color" all four components are 1.
bool Read(const nlohmann::json& v, game::MaterialHandle& out, const std::string& ptr, ConfigProblems& problems) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_object()) {
    problems.Error(ptr, "expected a material object ({\"shader\": ..., \"color\": [r, g, b, a]})");
    return false;
  }
  static const std::pair<const char*, engine::ShaderKind> kShaders[] = {
      {"Lit", engine::ShaderKind::Lit},         {"Unlit", engine::ShaderKind::Unlit},
      {"Transparent", engine::ShaderKind::Transparent}, {"Text", engine::ShaderKind::Text},
      {"Particle", engine::ShaderKind::Particle}, {"Sky", engine::ShaderKind::Sky}};
  engine::ShaderKind shader = engine::ShaderKind::Lit;
  if (auto it = v.find("shader"); it != v.end()) {
    std::string name;
    if (!Read(*it, name, ptr + "/shader", problems)) return false;
    bool known = false;
    for (const auto& [text, kind] : kShaders)
      if (name == text) shader = kind, known = true;
    if (!known) {
      problems.Error(ptr + "/shader", "unknown shader \"" + name + "\"");
      return false;
    }
  }
  engine::vec4 color{1.f};
  if (auto it = v.find("color"); it != v.end() && !Read(*it, color, ptr + "/color", problems)) return false;
  auto material = engine::Material::Create(shader, color, ptr);
  // Set only when present, so a material without this key gets no _SecondaryColor from here.
  if (auto it = v.find("secondaryColor"); it != v.end()) {
    engine::vec4 secondary{1.f};
    if (!Read(*it, secondary, ptr + "/secondaryColor", problems)) return false;
    material->SetColor("_SecondaryColor", secondary);
  }
  if (auto it = v.find("name"); it != v.end()) {
    std::string name;
    if (!Read(*it, name, ptr + "/name", problems)) return false;
    material->SetName(name);
  }
  out = material;
  return true;
}

}  // namespace json_read

// Works in one pass over the key, so the '~' it writes is not escaped again: "a~b/c" becomes
// "a~0b~1c". Two replacements in a row would have to handle '~' first.
std::string PointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out.push_back(c);
  }
  return out;
}

// On failure out is left as it was, and the one problem carries the pointer and text that
// ReadJsonFile filled in.
bool ParseJsonFile(const std::filesystem::path& file, nlohmann::json& out, ConfigProblems& problems) {
  std::string error, pointer;
  std::optional<nlohmann::json> json = ReadJsonFile(file, error, &pointer);
  if (!json) {
    problems.Error(pointer, error);
    return false;
  }
  out = std::move(*json);
  return true;
}

}  // namespace content
