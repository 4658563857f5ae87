/*
 * Holds the program-wide list of registered types and searches it. EntryFor finds or appends the
 * entry that Register then fills with bases and factories, and the lookups scan the same list from
 * front to back.
 */
#include "game/core/ReflectionUtilities.h"

namespace game {
namespace {

// Function-local so that registrars running during static initialisation find it constructed.
std::vector<std::unique_ptr<RegisteredType>>& Registry() {
  static std::vector<std::unique_ptr<RegisteredType>> registry;
  return registry;
}

}  // namespace

RegisteredType& ReflectionUtilities::EntryFor(std::string fullName, std::type_index type) {
  for (auto& entry : Registry())
    if (entry->type == type) {
      if (entry->fullName != fullName)
        engine::LogWarning(engine::Str("type '", entry->fullName, "' registered again as '", fullName,
                                       "'; it keeps its first name"));
      return *entry;
    }
  // A name clash is only logged: the new type still gets its own entry, reachable through its
  // bases.
  for (auto& entry : Registry())
    if (entry->fullName == fullName)
      engine::LogError(engine::Str("two types registered under the name '", fullName, "'; lookups find the first"));
  // Each entry sits in its own allocation, so references and pointers handed out stay valid when
  // the vector grows. fullName is moved here, after its last use.
  Registry().push_back(std::make_unique<RegisteredType>(RegisteredType{std::move(fullName), type, {}, {}}));
  return *Registry().back();
}

const RegisteredType* ReflectionUtilities::Find(std::string_view typeFullName) {
  for (const auto& entry : Registry())
    if (entry->fullName == typeFullName) return entry.get();
  return nullptr;
}

const std::vector<std::unique_ptr<RegisteredType>>& ReflectionUtilities::All() { return Registry(); }

std::vector<const RegisteredType*> ReflectionUtilities::GetInheritedClassTypes(
    const std::vector<std::type_index>& baseTypes) {
  std::vector<const RegisteredType*> out;
  // The inner loop does not stop at a match, so a type that fits two of the bases appears twice.
  for (const auto& entry : Registry())
    for (const auto& base : baseTypes)
      if (entry->type != base && entry->IsSubclassOf(base)) out.push_back(entry.get());
  return out;
}

std::vector<const RegisteredType*> ReflectionUtilities::FindDerivedTypes(std::type_index baseType) {
  std::vector<const RegisteredType*> out;
  for (const auto& entry : Registry())
    if (entry->type != baseType && entry->IsSubclassOf(baseType)) out.push_back(entry.get());
  return out;
}

}  // namespace game
