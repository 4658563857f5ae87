#include "engine/remote/RemoteConfig.h"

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

}  // namespace

struct RemoteConfig::Impl {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;

  // The value under `key`, or null when it is missing or null.
  const nlohmann::json* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() || it->is_null() ? nullptr : &*it;
  }

  template <typename T, typename Convert>
  T Read(std::string_view key, T fallback, Convert convert) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    return convert(*v).value_or(fallback);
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
  const std::size_t n = impl_->values.size();
  LogInfo(Str("remote config: ", n, n == 1 ? " value" : " values", " from ", sourceName));
  return true;
}

void RemoteConfig::Clear() {
  impl_->values = nlohmann::json::object();
  impl_->loaded = false;
}

bool RemoteConfig::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::string RemoteConfig::Get(std::string_view key, std::string_view defaultText) const {
  return impl_->Read(key, std::string(defaultText), remote_detail::AsText);
}
bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsBool);
}
int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsInt);
}
long long RemoteConfig::GetLong(std::string_view key, long long defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsLong);
}
float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsFloat);
}
double RemoteConfig::GetDouble(std::string_view key, double defaultValue) const {
  return impl_->Read(key, defaultValue, remote_detail::AsDouble);
}
bool RemoteConfig::IsLoaded() const { return impl_->loaded; }
std::size_t RemoteConfig::Size() const { return impl_->values.size(); }

RemoteConfig& RemoteConfig::Main() {
  static RemoteConfig source;
  return source;
}

}  // namespace engine
