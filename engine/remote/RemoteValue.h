#pragma once
// RemoteValue: reads one JSON value of a remote-config file as the type a getter asks for.
//
// Numbers, booleans and texts all convert, in the invariant ("C") form, whatever the user's locale:
// - texts are trimmed of white space and read as an integer, else a decimal number ("1.5",
//   "1e3"), else "true"/"false" (any case); "1,5", "12abc", "nan" and "inf" are not numbers;
// - booleans read as 1 and 0; numbers read as booleans only when they are exactly 1 or 0;
// - a whole-number type takes a decimal only when it has no fraction, and only within its range;
// - float takes only values within its finite range.
// Anything else (null, arrays, objects, out-of-range values) has no reading: the getter's default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::remote_detail {

std::optional<std::string> AsText(const nlohmann::json& value);
std::optional<bool> AsBool(const nlohmann::json& value);
std::optional<long long> AsLong(const nlohmann::json& value);
std::optional<int> AsInt(const nlohmann::json& value);
std::optional<double> AsDouble(const nlohmann::json& value);
std::optional<float> AsFloat(const nlohmann::json& value);

}  // namespace engine::remote_detail
