#include "engine/remote/RemoteConfig.h"

#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/remote/RemoteValue.h"

namespace engine {
namespace {

struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

// The line and column (1-based) of the last character the parser read before it gave up, stepping
// back over white space: the parser reads past a line end before it sees a bad word.
TextPosition PositionOf(std::string_view text, std::size_t byte) {
  std::size_t at = std::min(byte, text.size());
  at = at > 0 ? at - 1 : 0;
  while (at > 0 && (text[at] == '\n' || text[at] == '\r' || text[at] == ' ' || text[at] == '\t')) --at;
  TextPosition p;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// The parser's own words without its "[json.exception...] parse error at line L, column C: " lead.
std::string ParseReason(const nlohmann::json::parse_error& e) {
  std::string_view what = e.what();
  const auto column = what.find("column ");
  const auto colon = column == std::string_view::npos ? column : what.find(": ", column);
  return std::string(colon == std::string_view::npos ? what : what.substr(colon + 2));
}

// Where the parser's quoted token (as in "number overflow parsing '1e400'") first appears, as a
// byte count for PositionOf: the text did parse up to it. The start of the text when it is not found.
std::size_t TokenByte(std::string_view text, std::string_view what) {
  const auto open = what.find('\'');
  const auto close = open == std::string_view::npos ? open : what.find('\'', open + 1);
  if (close == std::string_view::npos || close == open + 1) return 0;
  const auto at = text.find(what.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 0 : at + 1;
}

// The library's words without their "[json.exception...] " lead.
std::string Reason(const nlohmann::json::exception& e) {
  std::string_view what = e.what();
  const auto lead = what.find("] ");
  return std::string(lead == std::string_view::npos ? what : what.substr(lead + 2));
}

// "a text \"yes\"", "a number 1.5", "an array [1,2]": what the file holds, for a warning.
std::string Describe(const nlohmann::json& value) {
  std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  switch (value.type()) {
    case nlohmann::json::value_t::string: return "a text " + shown;
    case nlohmann::json::value_t::boolean: return "a bool " + shown;
    case nlohmann::json::value_t::array: return "an array " + shown;
    case nlohmann::json::value_t::object: return "an object " + shown;
    default: return "a number " + shown;
  }
}

std::string Shown(const std::string& text) { return "\"" + text + "\""; }
std::string Shown(bool value) { return value ? "true" : "false"; }
template <typename N>
std::string Shown(N value) {
  return Str(value);
}

}  // namespace

struct RemoteConfig::Impl {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;
  // Keys the game asked for, and keys already warned about (wrong type, unknown), so each warning
  // is given once however often a value is read.
  mutable std::set<std::string, std::less<>> asked;
  mutable std::set<std::string, std::less<>> warnedType;
  std::set<std::string, std::less<>> warnedUnknown;

  // The value under `key`, or null when it is missing or null.
  const nlohmann::json* Find(std::string_view key) const {
    if (asked.find(key) == asked.end()) asked.emplace(key);  // NoteKnownKey, inlined
    const auto it = values.find(key);
    return it == values.end() || it->is_null() ? nullptr : &*it;
  }

  template <typename T, typename Convert>
  T Read(std::string_view key, T fallback, Convert convert, std::string_view expected) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (auto read = convert(*v)) return *read;
    const std::string once = Str(key, '\n', expected);
    if (warnedType.insert(once).second)
      LogWarning(Str("remote config '", key, "': expected ", expected, ", got ", Describe(*v), "; the value stays ",
                     Shown(fallback)));
    return fallback;
  }

  bool Fail(std::string message) {
    values = nlohmann::json::object();
    loaded = false;
    LogError(Str("remote config: ", message, "; continuing without remote values"));
    return false;
  }
};

RemoteConfig::RemoteConfig() : impl_(std::make_unique<Impl>()) {}
RemoteConfig::~RemoteConfig() = default;

bool RemoteConfig::LoadFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = ReadDataFile(file, error);
  if (!text) return impl_->Fail(Str(file.string(), ": ", error));
  return LoadText(*text, file.string());
}

bool RemoteConfig::LoadText(std::string_view jsonText, std::string_view sourceName) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(jsonText.begin(), jsonText.end());
  } catch (const nlohmann::json::parse_error& e) {
    const TextPosition p = PositionOf(jsonText, e.byte);
    return impl_->Fail(Str(sourceName, ":", p.line, ":", p.column, ": ", ParseReason(e)));
  } catch (const nlohmann::json::exception& e) {
    // Well-formed text the library still refuses, such as a number too large for a double.
    const TextPosition p = PositionOf(jsonText, TokenByte(jsonText, e.what()));
    return impl_->Fail(Str(sourceName, ":", p.line, ":", p.column, ": ", Reason(e)));
  }
  if (!parsed.is_object())
    return impl_->Fail(Str(sourceName, ":1:1: the top level is a ", parsed.type_name(), ", not an object of keys"));
  impl_->values = std::move(parsed);
  impl_->loaded = true;
  impl_->warnedType.clear();
  impl_->warnedUnknown.clear();
  const std::size_t n = impl_->values.size();
  LogInfo(Str("remote config: ", n, n == 1 ? " value" : " values", " from ", sourceName));
  return true;
}

void RemoteConfig::Clear() {
  impl_->values = nlohmann::json::object();
  impl_->loaded = false;
  impl_->asked.clear();
  impl_->warnedType.clear();
  impl_->warnedUnknown.clear();
}

void RemoteConfig::NoteKnownKey(std::string_view key) const {
  if (impl_->asked.find(key) == impl_->asked.end()) impl_->asked.emplace(key);
}

std::vector<std::string> RemoteConfig::UnknownKeys() const {
  std::vector<std::string> unknown;
  for (const auto& [key, value] : impl_->values.items())
    if (impl_->asked.find(key) == impl_->asked.end()) unknown.push_back(key);
  return unknown;
}

std::size_t RemoteConfig::WarnUnknownKeys() {
  std::size_t named = 0;
  for (const std::string& key : UnknownKeys()) {
    if (!impl_->warnedUnknown.insert(key).second) continue;
    LogWarning(Str("remote config '", key, "': no setting of the game has this name (a typo?); it is ignored"));
    ++named;
  }
  return named;
}

bool RemoteConfig::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::string RemoteConfig::Get(std::string_view key, std::string_view defaultText, std::string_view expected) const {
  return impl_->Read(key, std::string(defaultText), remote_detail::AsText, expected);
}
bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsBool, "a bool");
}
int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsInt, "an int");
}
long long RemoteConfig::GetLong(std::string_view key, long long defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsLong, "a long");
}
float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsFloat, "a float");
}
double RemoteConfig::GetDouble(std::string_view key, double defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsDouble, "a double");
}
bool RemoteConfig::IsLoaded() const { return impl_->loaded; }
std::size_t RemoteConfig::Size() const { return impl_->values.size(); }

RemoteConfig& RemoteConfig::Main() {
  static RemoteConfig source;
  return source;
}

}  // namespace engine
