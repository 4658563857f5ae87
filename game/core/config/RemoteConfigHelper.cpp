#include "game/core/config/RemoteConfigHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/utilities/GenericUtilities.h"

namespace game {
namespace {

// The invariant number forms accept an optional leading '+', which from_chars does not.
std::string_view StripPlus(std::string_view piece) {
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-' && piece[1] != '+') piece.remove_prefix(1);
  return piece;
}

template <typename N>
std::optional<N> ParseWhole(std::string_view piece) {
  piece = StripPlus(piece);
  if (piece.empty()) return std::nullopt;
  N value{};
  const char* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For a number text too large or too small for its type: whether its magnitude is below one, told
// by the power of ten of its first significant digit plus its exponent ("0.000...1" has no exponent
// and is still tiny; "1e-50" and "100e-60" are tiny too).
bool MagnitudeBelowOne(std::string_view piece) {
  std::size_t i = 0;
  if (i < piece.size() && piece[i] == '-') ++i;
  bool found = false;
  long long lead = 0;  // power of ten of the first significant digit
  for (; i < piece.size() && IsDigit(piece[i]); ++i) {
    if (found) ++lead;
    else if (piece[i] != '0') found = true;
  }
  if (i < piece.size() && piece[i] == '.') {
    long long zeros = 0;
    for (++i; i < piece.size() && IsDigit(piece[i]); ++i) {
      if (found) continue;
      if (piece[i] == '0') ++zeros;
      else found = true, lead = -(zeros + 1);
    }
  }
  if (!found) return true;
  if (i < piece.size() && (piece[i] == 'e' || piece[i] == 'E')) {
    std::string_view exponent = piece.substr(i + 1);
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) value = exponent.front() == '-' ? -(1LL << 60) : (1LL << 60);
    lead += value;
  }
  return lead < 0;
}

template <typename N>
std::optional<N> ParseReal(std::string_view piece) {
  piece = StripPlus(piece);
  if (piece.empty()) return std::nullopt;
  // Texts of the non-finite values as the invariant culture writes them.
  if (piece == "NaN") return std::numeric_limits<N>::quiet_NaN();
  if (piece == "Infinity") return std::numeric_limits<N>::infinity();
  if (piece == "-Infinity") return -std::numeric_limits<N>::infinity();
  N value{};
  const char* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, value, std::chars_format::general);
  if (ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large for the type reads as an infinity, too small as zero, as the invariant parser does.
    const bool negative = piece.front() == '-';
    if (MagnitudeBelowOne(piece)) return negative ? -N(0) : N(0);
    return negative ? -std::numeric_limits<N>::infinity() : std::numeric_limits<N>::infinity();
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

template <typename N>
std::string ShortestText(N value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc{} ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

std::string RemoteConfigHelper::ToInvariantText(int value) { return std::to_string(value); }
std::string RemoteConfigHelper::ToInvariantText(long long value) { return std::to_string(value); }
std::string RemoteConfigHelper::ToInvariantText(float value) { return ShortestText(value); }
std::string RemoteConfigHelper::ToInvariantText(double value) { return ShortestText(value); }

std::optional<int> RemoteConfigHelper::ParseInt(std::string_view piece) { return ParseWhole<int>(piece); }
std::optional<long long> RemoteConfigHelper::ParseLong(std::string_view piece) { return ParseWhole<long long>(piece); }
std::optional<float> RemoteConfigHelper::ParseFloat(std::string_view piece) { return ParseReal<float>(piece); }
std::optional<double> RemoteConfigHelper::ParseDouble(std::string_view piece) { return ParseReal<double>(piece); }

std::string RemoteConfigHelper::RemoveWhiteSpace(std::string_view text) { return GenericUtilities::RemoveWhiteSpace(text); }

void RemoteConfigHelper::WarnOutOfRange(std::string_view key, std::string_view problem, std::string_view kept) {
  engine::LogWarning(engine::Str("remote config '", key, "': ", problem, "; the value stays ", kept));
}

void RemoteConfigHelper::WarnBadPiece(std::string_view key, std::string_view answer, std::string_view piece,
                                      std::string_view arrayName, std::string_view elementName,
                                      std::string_view kept) {
  // Worded as the source's own type warnings: key, what was expected, what came, what stays.
  engine::LogWarning(engine::Str("remote config '", key, "': expected ", arrayName, ", got a text \"", answer,
                                 "\" whose piece \"", piece, "\" is not ", elementName, "; the value stays \"", kept,
                                 "\""));
}

}  // namespace game
