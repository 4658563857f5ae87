#pragma once
// ReflectionUtilities: types looked up and created by name, over a registry that types join
// themselves (C++ has no list of loaded types to search).
//
// - Register<Derived, Base, Args...>(fullName) records Derived under fullName as a subclass of Base,
//   creatable as a Base from (Args...). Registering the same Derived again (another base or another
//   constructor) adds to its entry. Registration order is the order every lookup reports.
// - CreateInstanceFromTypeName<T>(name, args...): null for an empty name or an unknown one;
//   otherwise the instance made by the constructor that fits (T, args...). A registered type that is
//   not a T, or has no constructor for these parameters, is an error: logged, null returned.
// - GetInheritedClassTypes(bases): every registered type that is a subclass of one of the bases,
//   listed once per matching base. FindDerivedTypes(base): every registered type other than base
//   itself that is a subclass of base.
//
// Registration from a type's own .cpp file (a static TypeRegistrar next to its methods) keeps the
// registrar in the link: a file that the program otherwise never references is dropped by the linker.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace game {

struct RegisteredType {
  std::string fullName;
  std::type_index type;
  std::vector<std::type_index> bases;
  std::vector<std::any> factories;  // std::function<std::unique_ptr<Base>(Args...)>, one per constructor

  bool IsSubclassOf(std::type_index base) const {
    for (const auto& b : bases)
      if (b == base) return true;
    return false;
  }
};

class ReflectionUtilities {
 public:
  template <typename Derived, typename Base, typename... Args>
  static void Register(std::string fullName) {
    static_assert(std::is_base_of_v<Base, Derived>, "a registered type derives from its base");
    RegisteredType& entry = EntryFor(std::move(fullName), typeid(Derived));
    if (!entry.IsSubclassOf(typeid(Base))) entry.bases.emplace_back(typeid(Base));
    if constexpr (!std::is_abstract_v<Derived>) {
      entry.factories.emplace_back(std::function<std::unique_ptr<Base>(Args...)>(
          [](Args... args) -> std::unique_ptr<Base> { return std::make_unique<Derived>(std::forward<Args>(args)...); }));
    }
  }

  template <typename T, typename... Args>
  static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName, Args&&... args) {
    if (typeFullName.empty()) return nullptr;
    const RegisteredType* entry = Find(typeFullName);
    if (!entry) return nullptr;
    using Factory = std::function<std::unique_ptr<T>(std::decay_t<Args>...)>;
    for (const std::any& factory : entry->factories)
      if (const Factory* fits = std::any_cast<Factory>(&factory)) return (*fits)(std::forward<Args>(args)...);
    engine::LogError(engine::Str("CreateInstanceFromTypeName: '", typeFullName, "' ",
                                 entry->IsSubclassOf(typeid(T)) || entry->type == typeid(T)
                                     ? "has no constructor for these parameters"
                                     : "is not of the requested type"));
    return nullptr;
  }

  static std::vector<const RegisteredType*> GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes);
  static std::vector<const RegisteredType*> FindDerivedTypes(std::type_index baseType);
  static const RegisteredType* Find(std::string_view typeFullName);
  static const std::vector<std::unique_ptr<RegisteredType>>& All();

 private:
  static RegisteredType& EntryFor(std::string fullName, std::type_index type);
};

// A static registrar: `static const TypeRegistrar<PowerMathGateType, MathGateTypeBase> reg("PowerMathGateType");`
template <typename Derived, typename Base, typename... Args>
struct TypeRegistrar {
  explicit TypeRegistrar(std::string fullName) { ReflectionUtilities::Register<Derived, Base, Args...>(std::move(fullName)); }
};

}  // namespace game
