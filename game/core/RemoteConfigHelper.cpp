/*
 * Turns numbers into text and back without regard to the system locale, since std::to_chars and
 * std::from_chars never use it. The Parse functions answer with a value only if the whole piece
 * was a number, and with none otherwise; WarnBadPiece words the warning for a piece that failed.
 * What ToInvariantText writes for a float or double, including NaN and the infinities, ParseReal
 * reads back.
 */
#include "game/core/RemoteConfigHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/utilities/GenericUtilities.h"

namespace game {
namespace {

// The invariant number forms accept an optional leading '+', which from_chars does not.
std::string_view StripPlus(std::string_view piece) {
  // "+5" becomes "5". A lone "+", "+-5" and "++5" keep their plus, so from_chars then refuses
  // them.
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
  // Refuses an overflow as well as leftovers: "12px" stops at 'p', short of the end.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

template <typename N>
std::optional<N> ParseReal(std::string_view piece) {
  piece = StripPlus(piece);
  if (piece.empty()) return std::nullopt;
  // Texts of the non-finite values as the invariant culture writes them.
  if (piece == "NaN") return std::numeric_limits<N>::quiet_NaN();
  // "+Infinity" arrives here as well, its plus already stripped.
  if (piece == "Infinity") return std::numeric_limits<N>::infinity();
  if (piece == "-Infinity") return -std::numeric_limits<N>::infinity();
  N value{};
  const char* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, value, std::chars_format::general);
  // Tested before the range error, because from_chars moves ptr past the number even when it does
  // not fit; "1e999x" is therefore refused instead of read as infinity.
  if (ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large for the type reads as an infinity, too small as zero, as the invariant parser does.
    const bool negative = piece.front() == '-';
    // A minus after the exponent letter means too small: "1e-999" gives 0, while "-1e999" gives
    // minus infinity.
    const bool tiny = piece.find_first_of("eE") != std::string_view::npos &&
                      piece.find('-', piece.find_first_of("eE")) != std::string_view::npos;
    if (tiny) return negative ? -N(0) : N(0);
    return negative ? -std::numeric_limits<N>::infinity() : std::numeric_limits<N>::infinity();
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

template <typename N>
std::string ShortestText(N value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest form of a double needs at most 24 characters, so 64 leaves room to spare.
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

void RemoteConfigHelper::WarnBadPiece(std::string_view key, std::string_view answer, std::string_view piece,
                                      std::string_view typeName) {
  engine::LogWarning(engine::Str("remote config '", key, "': \"", answer, "\" has the piece \"", piece,
                                 "\", which is not a ", typeName, "; the field keeps its current value"));
}

}  // namespace game
