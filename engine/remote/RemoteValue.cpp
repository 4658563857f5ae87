/*
 * Converts one JSON value to the type a caller asks for, or to nothing when it does not fit. The
 * numeric and boolean readers first reduce the value to a Scalar, so 5, "5" and " 5 " are treated
 * alike. The int and float readers build on the long and double ones and add a range check. Text
 * output skips that step and keeps strings untouched, spaces included.
 */
#include "engine/remote/RemoteValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <variant>

namespace engine::remote_detail {
namespace {

// What a value stands for once read: a whole number, a decimal or a boolean.
using Scalar = std::variant<long long, double, bool>;

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Only a is folded, and only its ASCII letters, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // "+5" is a number; "+-5" is not
  if (s.empty() || s.front() == '+') return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12abc" stops at 'a' and is refused, as is a number that
  // overflows T.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Whole numbers are tried first so that large ones stay exact instead of being rounded to a
// double. "1.5" leaves ".5" unread there and is then read as a decimal. The finite check is needed
// because from_chars also accepts "inf" and "nan".
std::optional<Scalar> ParseText(std::string_view raw) {
  const std::string_view s = Trim(raw);
  if (auto whole = ParseWhole<long long>(s)) return Scalar(*whole);
  if (auto decimal = ParseWhole<double>(s); decimal && std::isfinite(*decimal)) return Scalar(*decimal);
  if (EqualsIgnoringCase(s, "true")) return Scalar(true);
  if (EqualsIgnoringCase(s, "false")) return Scalar(false);
  return std::nullopt;
}

std::optional<Scalar> ToScalar(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::boolean:
      return Scalar(v.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Scalar(v.get<long long>());
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = v.get<unsigned long long>();
      if (u <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return Scalar(static_cast<long long>(u));
      // Too big for a long long, so it goes on as a rounded double: AsDouble can still use it,
      // while AsLong refuses it.
      return Scalar(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return Scalar(v.get<double>());
    case nlohmann::json::value_t::string:
      return ParseText(v.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

// Gives the fewest digits that read back as the same double, whatever the locale: 1.0 gives "1"
// and 100000.0 gives "1e+05".
std::string ShortestText(double d) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

std::optional<std::string> AsText(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::string:
      return v.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return std::string(v.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer:
      return std::to_string(v.get<long long>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(v.get<unsigned long long>());
    case nlohmann::json::value_t::number_float:
      return ShortestText(v.get<double>());
    default:
      return std::nullopt;
  }
}

// Numbers count only when exactly 1 or 0, so "1" and 1.0 are true, while 2 and "yes" give nothing.
std::optional<bool> AsBool(const nlohmann::json& v) {
  const auto s = ToScalar(v);
  if (!s) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&*s)) return *b;
  const double n =
      std::holds_alternative<long long>(*s) ? static_cast<double>(std::get<long long>(*s)) : std::get<double>(*s);
  if (n == 1.0) return true;
  if (n == 0.0) return false;
  return std::nullopt;
}

std::optional<long long> AsLong(const nlohmann::json& v) {
  const auto s = ToScalar(v);
  if (!s) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&*s)) return *b ? 1 : 0;
  if (const long long* n = std::get_if<long long>(&*s)) return *n;
  // A decimal passes only without a fraction: "2e3" gives 2000, 1.5 gives nothing. The range is
  // tested before the cast, which is undefined for values that do not fit.
  const double d = std::get<double>(*s);
  // 2^63 itself is out of range; every double below it converts exactly.
  if (d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
  return static_cast<long long>(d);
}

std::optional<int> AsInt(const nlohmann::json& v) {
  const auto n = AsLong(v);
  // 3000000000 fits a long long but not an int, so it is refused rather than wrapped.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*n);
}

std::optional<double> AsDouble(const nlohmann::json& v) {
  const auto s = ToScalar(v);
  if (!s) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&*s)) return *b ? 1.0 : 0.0;
  // Beyond 2^53 this may round: 9007199254740993 becomes 9007199254740992.
  if (const long long* n = std::get_if<long long>(&*s)) return static_cast<double>(*n);
  return std::get<double>(*s);
}

std::optional<float> AsFloat(const nlohmann::json& v) {
  const auto d = AsDouble(v);
  // 1e39 exceeds the largest float and is refused; smaller values are rounded to float precision.
  if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*d);
}

}  // namespace engine::remote_detail
