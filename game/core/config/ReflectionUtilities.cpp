/*
 * Holds the process-wide type registry and answers name and ancestry queries by scanning it in
 * registration order. Register fills the entry that EntryFor finds or adds;
 * CreateInstanceFromTypeName then looks it up with Find and applies the conversions UpcastPath
 * collected. Entries are never removed.
 */
#include "game/core/config/ReflectionUtilities.h"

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
  for (auto& entry : Registry())
    if (entry->fullName == fullName)
      engine::LogError(engine::Str("two types registered under the name '", fullName, "'; lookups find the first"));
  // Each entry has its own allocation, so the reference returned here and pointers from Find
  // survive the vector growing.
  Registry().push_back(std::make_unique<RegisteredType>(RegisteredType{std::move(fullName), type, {}, {}}));
  return *Registry().back();
}

const RegisteredType* ReflectionUtilities::Find(std::string_view typeFullName) {
  for (const auto& entry : Registry())
    if (entry->fullName == typeFullName) return entry.get();
  return nullptr;
}

const std::vector<std::unique_ptr<RegisteredType>>& ReflectionUtilities::All() { return Registry(); }

bool ReflectionUtilities::UpcastPath(const RegisteredType& type, std::type_index target,
                                     std::vector<void* (*)(void*)>& path) {
  if (type.type == target) return true;
  for (const RegisteredType::BaseLink& base : type.bases) {
    // Pushed before descending, so conversions run from the type upward; the pop below undoes a
    // failed branch. With bases A then B and target B, A's link is pushed and popped, leaving only
    // B's.
    path.push_back(base.upcast);
    if (base.type == target) return true;
    // A base without an entry of its own ends the climb here, though it can still match as a
    // direct base above.
    for (const auto& entry : Registry())
      if (entry->type == base.type && UpcastPath(*entry, target, path)) return true;
    path.pop_back();
  }
  return false;
}

bool ReflectionUtilities::IsSubclassOf(const RegisteredType& type, std::type_index base) {
  std::vector<void* (*)(void*)> path;
  return UpcastPath(type, base, path);
}

std::vector<const RegisteredType*> ReflectionUtilities::GetInheritedClassTypes(
    const std::vector<std::type_index>& baseTypes) {
  std::vector<const RegisteredType*> out;
  // The inequality test is needed because IsSubclassOf also accepts the type itself.
  for (const auto& entry : Registry())
    for (const auto& base : baseTypes)
      if (entry->type != base && IsSubclassOf(*entry, base)) out.push_back(entry.get());
  return out;
}

std::vector<const RegisteredType*> ReflectionUtilities::FindDerivedTypes(std::type_index baseType) {
  return GetInheritedClassTypes({baseType});
}

}  // namespace game
