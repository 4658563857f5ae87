#pragma once
// ReflectionUtilities: types looked up and created by name, over a registry that types join
// themselves (C++ has no list of loaded types to search).
//
// - Register<Derived, Base, Args...>(fullName) records Derived under fullName as a direct subclass of
//   Base, creatable from (Args...). Registering the same Derived again (another base or another
//   constructor) adds to its entry. Registration order is the order every lookup reports.
// - The hierarchy is followed through registered bases: when Base is itself registered (for example
//   Register<Base, GrandBase>), Derived is a subclass of GrandBase too. Each link keeps its own
//   pointer conversion, so multiple bases convert correctly.
// - CreateInstanceFromTypeName<T>(name, args...): null for an empty name or an unknown one;
//   otherwise the instance made by the constructor that fits (args...), as a T: the registered type
//   itself or any of its bases, direct or not. A registered type that is not a T, or has no
//   constructor for these parameters, is an error: logged, null returned.
// - GetInheritedClassTypes(bases): every registered type that is a subclass of one of the bases,
//   listed once per matching base. FindDerivedTypes(base): every registered type other than base
//   itself that is a subclass of base. Abstract types are listed too (they have no constructor).
//
// Registration from a type's own .cpp file (a static TypeRegistrar next to its methods) keeps the
// registrar in the link: a file that the program otherwise never references is dropped by the linker.
#include <algorithm>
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
  // One direct base and the conversion of a pointer to the registered type into a pointer to it.
  struct BaseLink {
    std::type_index type;
    void* (*upcast)(void*);
  };

  std::string fullName;
  std::type_index type;
  std::vector<BaseLink> bases;
  std::vector<std::any> factories;  // std::function<void*(Args...)> making a new instance, one per constructor
};

class ReflectionUtilities {
 public:
  template <typename Derived, typename Base, typename... Args>
  static void Register(std::string fullName) {
    static_assert(std::is_base_of_v<Base, Derived>, "a registered type derives from its base");
    RegisteredType& entry = EntryFor(std::move(fullName), typeid(Derived));
    const bool known = std::any_of(entry.bases.begin(), entry.bases.end(),
                                   [](const RegisteredType::BaseLink& b) { return b.type == typeid(Base); });
    if (!known)
      entry.bases.push_back({typeid(Base), [](void* p) -> void* { return static_cast<Base*>(static_cast<Derived*>(p)); }});
    if constexpr (!std::is_abstract_v<Derived>) {
      using Factory = std::function<void*(Args...)>;
      const bool made = std::any_of(entry.factories.begin(), entry.factories.end(),
                                    [](const std::any& f) { return std::any_cast<Factory>(&f) != nullptr; });
      if (!made)
        entry.factories.emplace_back(
            Factory([](Args... args) -> void* { return new Derived(std::forward<Args>(args)...); }));
    }
  }

  template <typename T, typename... Args>
  static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName, Args&&... args) {
    if (typeFullName.empty()) return nullptr;
    const RegisteredType* entry = Find(typeFullName);
    if (!entry) return nullptr;
    std::vector<void* (*)(void*)> path;
    if (!UpcastPath(*entry, typeid(T), path)) {
      engine::LogError(engine::Str("CreateInstanceFromTypeName: '", typeFullName, "' is not of the requested type"));
      return nullptr;
    }
    using Factory = std::function<void*(std::decay_t<Args>...)>;
    for (const std::any& factory : entry->factories)
      if (const Factory* fits = std::any_cast<Factory>(&factory)) {
        void* instance = (*fits)(std::forward<Args>(args)...);
        for (auto upcast : path) instance = upcast(instance);
        return std::unique_ptr<T>(static_cast<T*>(instance));
      }
    engine::LogError(
        engine::Str("CreateInstanceFromTypeName: '", typeFullName, "' has no constructor for these parameters"));
    return nullptr;
  }

  // True when `type` is `base` or derives from it through registered links.
  static bool IsSubclassOf(const RegisteredType& type, std::type_index base);
  static std::vector<const RegisteredType*> GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes);
  static std::vector<const RegisteredType*> FindDerivedTypes(std::type_index baseType);
  static const RegisteredType* Find(std::string_view typeFullName);
  static const std::vector<std::unique_ptr<RegisteredType>>& All();

 private:
  static RegisteredType& EntryFor(std::string fullName, std::type_index type);
  // The conversions from `type` up to `target`, in order (none when they are the same type); false
  // when `target` is not among its bases.
  static bool UpcastPath(const RegisteredType& type, std::type_index target, std::vector<void* (*)(void*)>& path);
};

// A static registrar: `static const TypeRegistrar<PowerMathGateType, MathGateTypeBase> reg("PowerMathGateType");`
template <typename Derived, typename Base, typename... Args>
struct TypeRegistrar {
  explicit TypeRegistrar(std::string fullName) { ReflectionUtilities::Register<Derived, Base, Args...>(std::move(fullName)); }
};

}  // namespace game
