/*
 * Writes numbers and ranges as text for the messages about values outside a field's range.
 */
#include "game/core/config/FieldTable.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

// Plain digits while they stay short ("1000000", "0.05"), the exponent form past that ("1e+20").
std::string NumberText(double value) {
  // Room for the longest fixed form: the smallest doubles need over 320 characters.
  char buf[400];
  const bool plain = std::fabs(value) < 1e15;
  const auto [end, ec] = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                               : std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

std::string FieldRange::Text() const { return NumberText(min) + " to " + NumberText(max); }

std::optional<std::string> RangeProblem(const FieldRange& range, double value) {
  // Contains is false for NaN, so NaN gets a message even with the default range.
  if (range.Contains(value)) return std::nullopt;
  return NumberText(value) + " is outside the allowed range " + range.Text();
}

}  // namespace game
