#pragma once
// FieldTable<Owner>: the explicit list of an authored type's public fields, in declaration order,
// that stands in for reflection. Each entry names the field, points at the member and carries the
// field's attribute flags. Remote binding (RemoteConfigHelper), the content loaders that read the
// shipped JSON and the debug options all walk the same table, so a field is listed exactly once.
//
// Member kinds: the value types remote configuration can carry (bool, int, long long, float, double,
// text and arrays of the numbers), plus the kinds that only authored data fills (materials, 2D
// vectors, colours) and OtherField for records and enumerations that their owner reads by hand.
#include <memory>
#include <string>
#include <string_view>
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

template <typename Owner>
struct FieldInfo {
  std::string_view name;
  FieldMember<Owner> member;
  unsigned flags = kNoFieldFlags;
  bool Has(FieldFlag flag) const { return (flags & flag) != 0; }
};

template <typename Owner>
using FieldTable = std::vector<FieldInfo<Owner>>;

template <typename Owner>
const FieldInfo<Owner>* FindField(const FieldTable<Owner>& table, std::string_view name) {
  for (const auto& field : table)
    if (field.name == name) return &field;
  return nullptr;
}

}  // namespace game

// DR_FIELD(Owner, Name[, flags]): one table entry named after the member.
#define DR_FIELD(Owner, Name, ...) ::game::FieldInfo<Owner>{#Name, &Owner::Name __VA_OPT__(, ) __VA_ARGS__}
