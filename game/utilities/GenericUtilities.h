#pragma once
// GenericUtilities: stateless helpers shared by the whole game.
//
// - Number texts for the interface, always in the invariant form (a point as decimal separator):
//   KiloFormatNumber ("999", "1.23k", "150k", "2.5M") and GetSingleDigitSafeFormatString (a whole
//   number when within 0.05 of one, else one decimal).
// - Per-level table lookups (GetContinousData): past the end an int or float table continues the
//   arithmetic progression of its last two elements, a one-element table always gives its element,
//   a text table cycles. An empty table or a negative index (int and text forms) is a caller error:
//   it is logged and a neutral value returned instead of reading out of bounds.
// - Preference booleans stored as the integers 1 and 0 in engine::Prefs::Main().
// - Small transform, bounds, colour and vector operations.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/render/MeshData.h"

namespace engine {
class Transform;
class SceneObject;
class Component;
}  // namespace engine

namespace game {

class GenericUtilities {
 public:
  static std::string KiloFormatNumber(int number);
  static std::string GetSingleDigitSafeFormatString(float value);

  static int GetContinousData(std::span<const int> dataArray, int index);
  static float GetContinousData(std::span<const float> dataArray, int index);
  // Null (nullopt) for an empty table or a negative index, both logged as errors.
  static std::optional<std::string> GetContinousData(std::span<const std::string> dataArray, int index);

  // True exactly when the store holds the integer 1 under `key` (missing reads as 0).
  static bool GetBool(std::string_view key);
  // Stores 1 or 0; false when the store refused the write (already logged by the caller's choice).
  static bool SetBool(std::string_view key, bool value);

  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNullOrWhiteSpace(const char* text);
  static bool IsNullOrWhiteSpace(std::string_view text);
  // UTF-8 text with every Unicode white-space character removed (bytes that are not valid UTF-8
  // are kept as they are).
  static std::string RemoveWhiteSpace(std::string_view input);
  static bool IsWhiteSpace(char32_t codePoint);

  static void ResetLocalTransformation(engine::Transform& transform);
  static void SetPositionX(engine::Transform& transform, float x);
  static void SetPositionY(engine::Transform& transform, float y);
  static void SetPositionZ(engine::Transform& transform, float z);
  static void SetLocalPositionX(engine::Transform& transform, float x);
  static void SetLocalPositionY(engine::Transform& transform, float y);
  static void SetLocalPositionZ(engine::Transform& transform, float z);
  static void SetLocalScaleX(engine::Transform& transform, float x);
  static void SetLocalScaleY(engine::Transform& transform, float y);
  static void SetLocalScaleZ(engine::Transform& transform, float z);

  // Union of the world boxes of every mesh renderer on the object and its descendants; a zero box
  // at the origin when there is none.
  static engine::Bounds CalculateCumulativeRendererBounds(const engine::SceneObject& object);
  // Destruction is deferred to the end of the frame, so the loop sees every child.
  static void DestroyAllChildren(engine::Transform& transform);
  // x in [min.x, max.x] and z in [min.z, max.z], bounds included; y ignored.
  static bool Contains2D(const engine::Bounds& box, const engine::vec3& point);

  static bool IsApproximatelyBlack(const engine::vec4& color);
  static bool IsApproximatelyWhite(const engine::vec4& color);
  // Guards editing-time validation hooks; always true at run time.
  static bool IsValidateSafe(const engine::Component* /*component*/) { return true; }

  static engine::vec3 MultiplyVectors(const engine::vec3& a, const engine::vec3& b) { return a * b; }
  // NaN components become 0; infinities pass unchanged.
  static engine::vec3 FlattenIfNaN(const engine::vec3& v);
  // |dot(q1, q2)| >= 1 - precision over all four components, so q and -q count as equal.
  static bool IsQuaternionApproximate(const engine::quat& q1, const engine::quat& q2, float precision);
};

}  // namespace game
