/*
 * Stateless helpers that turn numbers into short texts, read tables beyond their end, keep
 * booleans in the preference store, handle white space in UTF-8 text, and edit or measure scene
 * objects. The public methods lean on file-local helpers: KiloFormatNumber ends in FormatTrimmed
 * or FormatGrouped, table lookups pass ReportBadTable before they touch an element, and both
 * white-space scans step through the text with DecodeUtf8.
 */
#include "game/utilities/GenericUtilities.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

// "0.#" / "0.##": at most `decimals` digits, trailing zeros and a bare point dropped.
std::string FormatTrimmed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string text = buf;
  // Zeros are stripped only when there is a point, so a whole number such as "100" keeps its own;
  // "2.50" becomes "2.5" and "3.00" becomes "3".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A small negative value prints as "-0.0", which the trimming leaves as "-0".
  if (text == "-0") text = "0";
  return text;
}

// "#,0": the whole number with a comma between groups of three digits.
std::string FormatGrouped(long long number) {
  const bool negative = number < 0;
  // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude has no
  // signed counterpart.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(number)
                                          : static_cast<unsigned long long>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the count of digits still to come is a multiple of three: for 1234567
    // at i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

std::string NonFiniteText(float value) {
  // NaN has to be tested first: it compares false with 0 and would otherwise come out as
  // "-Infinity".
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// Returns true when the lookup must stop. With negativeAllowed the caller deals with negative
// indices itself, as the float table does by clamping.
bool ReportBadTable(std::size_t length, int index, bool negativeAllowed) {
  if (length == 0) {
    engine::LogError("GetContinousData: the table is empty");
    return true;
  }
  if (!negativeAllowed && index < 0) {
    engine::LogError(engine::Str("GetContinousData: negative index ", index));
    return true;
  }
  return false;
}

// Decodes one UTF-8 sequence at text[i]; returns its length (1 for a stray byte, code point 0xFFFD).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  // An invalid lead byte, or a sequence cut off by the end of the text, counts as one stray byte,
  // so the loop below cannot read past the end.
  if (len == 0 || i + len > text.size()) {
    cp = 0xFFFD;
    return 1;
  }
  if (len == 1) {
    cp = b0;
    return 1;
  }
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. Bytes C2 A0
  // give 2, then 2 * 64 + 32 = 0xA0.
  cp = b0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh on the
    // next call.
    if ((b >> 6) != 0x2) {
      cp = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

}  // namespace

std::string GenericUtilities::KiloFormatNumber(int number) {
  const double n = number;
  // The thresholds run from high to low and the first match wins. From 100 units upwards one
  // decimal is kept instead of two: 123456789 gives "123.5M", 1234 gives "1.23k". Negative numbers
  // match no threshold and are written in full, -1234567 as "-1,234,567".
  if (number >= 100000000) return FormatTrimmed(n / 1000000.0, 1) + "M";
  if (number >= 1000000) return FormatTrimmed(n / 1000000.0, 2) + "M";
  if (number >= 100000) return FormatTrimmed(n / 1000.0, 1) + "k";
  if (number >= 1000) return FormatTrimmed(n / 1000.0, 2) + "k";
  return FormatGrouped(number);
}

std::string GenericUtilities::GetSingleDigitSafeFormatString(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const float rounded = engine::RoundHalfToEven(value);
  // 2.97 is within 0.05 of 3 and gives "3", while 2.9 gives "2.9". The zero case is separate
  // because -0.02 rounds to negative zero, which would print as "-0".
  if (std::fabs(rounded - value) < 0.05f) {
    if (rounded == 0.f) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(rounded));
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  return buf;
}

int GenericUtilities::GetContinousData(std::span<const int> dataArray, int index) {
  if (ReportBadTable(dataArray.size(), index, false)) return 0;
  const auto length = static_cast<long long>(dataArray.size());
  if (index < length) return dataArray[static_cast<std::size_t>(index)];
  // A single element has no predecessor to take a step from, so this must return before size() - 2
  // is used.
  if (length == 1) return dataArray[0];
  const long long last = dataArray[dataArray.size() - 1];
  const long long step = last - dataArray[dataArray.size() - 2];
  // For {10, 20, 35} and index 4 the step is 15 and the value 35 + (4 - 3 + 1) * 15 = 65. The sum
  // is done in long long so that a steep table is clamped to the int range below instead of
  // overflowing.
  const long long value = last + (index - length + 1) * step;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float GenericUtilities::GetContinousData(std::span<const float> dataArray, int index) {
  if (ReportBadTable(dataArray.size(), index, true)) return 0.f;
  if (index < 0) index = 0;
  const auto length = static_cast<long long>(dataArray.size());
  if (index < length) return dataArray[static_cast<std::size_t>(index)];
  if (length == 1) return dataArray[0];
  const float last = dataArray[dataArray.size() - 1];
  const float step = last - dataArray[dataArray.size() - 2];
  return last + static_cast<float>(index - length + 1) * step;
}

std::optional<std::string> GenericUtilities::GetContinousData(std::span<const std::string> dataArray, int index) {
  if (ReportBadTable(dataArray.size(), index, false)) return std::nullopt;
  // The index wraps around: with three texts, index 4 gives the second one.
  return dataArray[static_cast<std::size_t>(index) % dataArray.size()];
}

bool GenericUtilities::GetBool(std::string_view key) { return engine::Prefs::Main().GetInt(key, 0) == 1; }

bool GenericUtilities::SetBool(std::string_view key, bool value) {
  auto& prefs = engine::Prefs::Main();
  if (prefs.SetInt(key, value ? 1 : 0)) return true;
  engine::LogError(engine::Str("could not store '", key, "': ", prefs.LastError()));
  return false;
}

bool GenericUtilities::IsWhiteSpace(char32_t c) {
  // U+200B, the zero-width space, lies just past the 0x2000..0x200A range and so counts as text.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool GenericUtilities::IsNullOrWhiteSpace(const char* text) {
  return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}

bool GenericUtilities::IsNullOrWhiteSpace(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    // DecodeUtf8 returns at least 1, so the scan always advances. A stray byte decodes to 0xFFFD,
    // which is not white space and makes the text count as non-blank.
    i += DecodeUtf8(text, i, cp);
    if (!IsWhiteSpace(cp)) return false;
  }
  return true;
}

std::string GenericUtilities::RemoveWhiteSpace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(input, i, cp);
    // The source bytes are copied rather than the code point re-encoded, which is what lets
    // invalid bytes survive.
    if (!IsWhiteSpace(cp)) out.append(input.substr(i, len));
    i += len;
  }
  return out;
}

void GenericUtilities::ResetLocalTransformation(engine::Transform& t) {
  t.SetLocalPositionAndRotation(engine::vec3(0.f), engine::Identity());
  t.SetLocalScale(engine::vec3(1.f));
}

namespace {
// Replaces one axis of a vector read from and written back to a transform.
template <typename Get, typename Set>
void SetAxis(Get get, Set set, int axis, float value) {
  engine::vec3 v = get();
  v[axis] = value;
  set(v);
}
}  // namespace

// Each generated setter reads the whole vector, replaces one component and writes it back through
// the matching world or local setter; getter and setter must therefore be of the same space.
#define DR_AXIS_SETTER(Name, Getter, Setter, axis, var)                                                  \
  void GenericUtilities::Name(engine::Transform& t, float var) {                                        \
    SetAxis([&] { return t.Getter(); }, [&](const engine::vec3& v) { t.Setter(v); }, axis, var);        \
  }
DR_AXIS_SETTER(SetPositionX, Position, SetPosition, 0, x)
DR_AXIS_SETTER(SetPositionY, Position, SetPosition, 1, y)
DR_AXIS_SETTER(SetPositionZ, Position, SetPosition, 2, z)
DR_AXIS_SETTER(SetLocalPositionX, LocalPosition, SetLocalPosition, 0, x)
DR_AXIS_SETTER(SetLocalPositionY, LocalPosition, SetLocalPosition, 1, y)
DR_AXIS_SETTER(SetLocalPositionZ, LocalPosition, SetLocalPosition, 2, z)
DR_AXIS_SETTER(SetLocalScaleX, LocalScale, SetLocalScale, 0, x)
DR_AXIS_SETTER(SetLocalScaleY, LocalScale, SetLocalScale, 1, y)
DR_AXIS_SETTER(SetLocalScaleZ, LocalScale, SetLocalScale, 2, z)
#undef DR_AXIS_SETTER

engine::Bounds GenericUtilities::CalculateCumulativeRendererBounds(const engine::SceneObject& object) {
  const auto renderers = object.GetComponentsInChildren<engine::MeshRenderer>(true);
  if (renderers.empty()) return engine::Bounds{};
  // The union starts from the first box, not from an empty one at the origin, which would stretch
  // the result to include the origin.
  engine::Bounds total = renderers.front()->WorldBounds();
  for (std::size_t i = 1; i < renderers.size(); ++i) {
    const engine::Bounds b = renderers[i]->WorldBounds();
    total.Encapsulate(b.Min());
    total.Encapsulate(b.Max());
  }
  return total;
}

void GenericUtilities::DestroyAllChildren(engine::Transform& transform) {
  engine::Scene& scene = transform.sceneObject().scene();
  for (engine::Transform* child : transform.Children()) scene.Destroy(&child->sceneObject());
}

bool GenericUtilities::Contains2D(const engine::Bounds& box, const engine::vec3& point) {
  const engine::vec3 min = box.Min(), max = box.Max();
  return point.x >= min.x && point.x <= max.x && point.z >= min.z && point.z <= max.z;
}

bool GenericUtilities::IsApproximatelyBlack(const engine::vec4& c) {
  // Alpha is ignored here and in the white test, so a fully transparent black still counts as
  // black.
  return c.r <= 0.03f && c.g <= 0.03f && c.b <= 0.03f;
}

bool GenericUtilities::IsApproximatelyWhite(const engine::vec4& c) {
  return c.r >= 0.97f && c.g >= 0.97f && c.b >= 0.97f;
}

engine::vec3 GenericUtilities::FlattenIfNaN(const engine::vec3& v) {
  return {std::isnan(v.x) ? 0.f : v.x, std::isnan(v.y) ? 0.f : v.y, std::isnan(v.z) ? 0.f : v.z};
}

bool GenericUtilities::IsQuaternionApproximate(const engine::quat& q1, const engine::quat& q2, float precision) {
  const float dot = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
  // For unit quaternions the dot product is the cosine of half the angle between the rotations, so
  // a precision of 0.01 accepts rotations up to about 16 degrees apart.
  return std::fabs(dot) >= 1.f - precision;
}

}  // namespace game
