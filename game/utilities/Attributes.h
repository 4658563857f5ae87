#pragma once
// Marker attributes of authored fields, as plain C++ values that a field table carries.
//
// - TypeSelectorAttribute: the text field holds the full type name of a class derived from
//   baseType; ReflectionUtilities::CreateInstanceFromTypeName turns it into an instance at run time.
// - DontForceApplyAttribute: the debug options' forced re-application skips the property. Field
//   tables mark it with FieldFlag::DontForceApply (game/core/config/FieldTable.h).
#include <typeindex>
#include <typeinfo>

namespace game {

struct TypeSelectorAttribute {
  std::type_index baseType;
  template <typename Base>
  static TypeSelectorAttribute Of() {
    return TypeSelectorAttribute{std::type_index(typeid(Base))};
  }
};

struct DontForceApplyAttribute {};

}  // namespace game
