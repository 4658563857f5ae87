#pragma once
// FieldTable<Owner>: the explicit list of an authored type's public fields, in declaration order,
// that stands in for reflection. Each entry names the field, points at the member and carries the
// field's attribute flags. Remote binding (RemoteConfigHelper), the content loaders that read the
// shipped JSON and the debug options all walk the same table, so a field is listed exactly once.
//
// Member kinds: the value types remote configuration can carry (bool, int, long long, float, double,
// text and arrays of the numbers), plus the kinds that only authored data fills (materials, 2D
// vectors, colours) and OtherField for records and enumerations that their owner reads by hand.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {
class Material;
}

namespace game {

enum FieldFlag : unsigned {
  kNoFieldFlags = 0,
  kDiscardRemoteConfig = 1u << 0,      // never bound remotely
  kRemoteConfigParameter = 1u << 1,    // bound even when the owner does not bind all fields
  kNamePrefixRemoteConfig = 1u << 2,   // remote key = the owner's prefix + the field name
  kDontForceApply = 1u << 3,           // skipped by the debug options' forced re-application
};

using MaterialHandle = std::shared_ptr<engine::Material>;

// A field the table lists for completeness but whose kind only its owner understands.
struct OtherField {
  std::string_view typeName;
};

template <typename Owner>
using FieldMember =
    std::variant<bool Owner::*, int Owner::*, long long Owner::*, float Owner::*, double Owner::*, std::string Owner::*,
                 std::vector<bool> Owner::*, std::vector<int> Owner::*, std::vector<long long> Owner::*,
                 std::vector<float> Owner::*, std::vector<double> Owner::*, MaterialHandle Owner::*,
                 engine::vec2 Owner::*, engine::vec4 Owner::*, OtherField>;

// The values a number field (or each element of a number array) may take and the game still plays:
// not the designer's taste, only what keeps a value from crashing, exhausting or stalling the game.
// Remote values and authored files outside it are refused. The default admits every number but NaN,
// which is never inside.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool Contains(double value) const { return value >= min && value <= max; }
  std::string Text() const;  // "0.5 to 1000"
};

// The kinds a range applies to: numbers and arrays of numbers.
template <typename V>
inline constexpr bool kIsNumberKind = std::is_same_v<V, int> || std::is_same_v<V, long long> ||
                                      std::is_same_v<V, float> || std::is_same_v<V, double>;
template <typename E>
inline constexpr bool kIsNumberKind<std::vector<E>> = kIsNumberKind<E>;
// The kinds remote configuration can carry: those, bools, texts and arrays of bools.
template <typename V>
inline constexpr bool kIsRemoteKind = kIsNumberKind<V> || std::is_same_v<V, bool> || std::is_same_v<V, std::string> ||
                                      std::is_same_v<V, std::vector<bool>>;

// Why `value` does not fit `range` ("1e+07 is outside the allowed range 0 to 100", "element 2 of 3:
// nan is outside ..."), or none. Kinds that are not numbers always fit.
std::optional<std::string> RangeProblem(const FieldRange& range, double value);
template <typename V>
std::optional<std::string> RangeProblem(const FieldRange& range, const V& value) {
  if constexpr (!kIsNumberKind<V>) {
    return std::nullopt;
  } else if constexpr (std::is_arithmetic_v<V>) {
    return RangeProblem(range, static_cast<double>(value));
  } else {
    for (std::size_t i = 0; i < value.size(); ++i)
      if (auto problem = RangeProblem(range, static_cast<double>(value[i])))
        return "element " + std::to_string(i) + " of " + std::to_string(value.size()) + ": " + *problem;
    return std::nullopt;
  }
}

template <typename Owner>
struct FieldInfo {
  std::string_view name;
  FieldMember<Owner> member;
  unsigned flags = kNoFieldFlags;
  FieldRange range{};
  bool Has(FieldFlag flag) const { return (flags & flag) != 0; }
};

template <typename Owner>
using FieldTable = std::vector<FieldInfo<Owner>>;

// Whether the field holds a number or an array of numbers (the kinds a range applies to), and
// whether it holds a value remote configuration can carry.
template <typename Owner, typename Test>
bool FieldKindIs(const FieldInfo<Owner>& field, Test test) {
  return std::visit(
      [&](auto member) {
        if constexpr (std::is_same_v<decltype(member), OtherField>) return false;
        else return test(std::type_identity<std::remove_reference_t<decltype(std::declval<Owner&>().*member)>>{});
      },
      field.member);
}
template <typename Owner>
bool IsNumberField(const FieldInfo<Owner>& field) {
  return FieldKindIs(field, []<typename V>(std::type_identity<V>) { return kIsNumberKind<V>; });
}
template <typename Owner>
bool IsRemoteField(const FieldInfo<Owner>& field) {
  return FieldKindIs(field, []<typename V>(std::type_identity<V>) { return kIsRemoteKind<V>; });
}

// Calls report(field, problem) for every field of `object` whose value is outside the field's range.
template <typename Owner, typename Report>
void ForEachRangeProblem(const Owner& object, const FieldTable<Owner>& table, Report report) {
  for (const auto& field : table)
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<decltype(member), OtherField>)
            if (auto problem = RangeProblem(field.range, object.*member)) report(field, *problem);
        },
        field.member);
}

// Sets one field of `to` to its value in `from`.
template <typename Owner>
void CopyField(Owner& to, const Owner& from, const FieldInfo<Owner>& field) {
  std::visit(
      [&](auto member) {
        if constexpr (!std::is_same_v<decltype(member), OtherField>) to.*member = from.*member;
      },
      field.member);
}

template <typename Owner>
const FieldInfo<Owner>* FindField(const FieldTable<Owner>& table, std::string_view name) {
  for (const auto& field : table)
    if (field.name == name) return &field;
  return nullptr;
}

}  // namespace game

// DR_FIELD(Owner, Name[, flags]): one table entry named after the member.
#define DR_FIELD(Owner, Name, ...) ::game::FieldInfo<Owner>{#Name, &Owner::Name __VA_OPT__(, ) __VA_ARGS__}
// DR_FIELD_IN(Owner, Name, Min, Max[, flags]): a number field (or number array) with its range.
#define DR_FIELD_IN(Owner, Name, Min, Max, ...) \
  ::game::FieldInfo<Owner>{#Name, &Owner::Name, ::game::kNoFieldFlags __VA_OPT__(| __VA_ARGS__), ::game::FieldRange{Min, Max}}
