/*
 * Turns a component's dynamic type into role bits, running the casts once per type. A lookup tries
 * a small table, then the map of types classified so far, then the casts, whose result fills both.
 */
#include "engine/ui/UIRole.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

namespace {
// Types seen last, by a few bits of their address: a hit costs a load and a compare, where the map
// hashes and divides.
struct RecentRole {
  const std::type_info* type = nullptr;
  // UIRole fills all eight bits, so a ninth role needs a wider type.
  std::uint8_t role = 0;
};
constexpr std::size_t kRecent = 256;
RecentRole recent[kRecent];
}  // namespace

std::uint8_t RoleOf(const Component& component) {
  static std::unordered_map<const std::type_info*, std::uint8_t> roles;
  const std::type_info* type = &typeid(component);
  // Addresses 0x1230 and 0x2230 share slot 35: the later evicts the earlier, which the map still
  // answers.
  RecentRole& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRecent];
  if (slot.type == type) return slot.role;
  if (auto it = roles.find(type); it != roles.end()) {
    slot = {type, it->second};
    return it->second;
  }
  const Component* c = &component;
  std::uint8_t role = 0;
  // Independent tests, since roles combine: a type that is both Graphic and Text gets 8 | 64 = 72.
  if (dynamic_cast<const UIRect*>(c)) role |= kRoleRect;
  if (dynamic_cast<const UIGroup*>(c)) role |= kRoleGroup;
  if (dynamic_cast<const HorizontalLayoutGroup*>(c)) role |= kRoleRow;
  if (dynamic_cast<const Graphic*>(c)) role |= kRoleGraphic;
  if (dynamic_cast<const ParticleSystem*>(c)) role |= kRoleParticles;
  if (dynamic_cast<const Selectable*>(c)) role |= kRoleSelectable;
  if (dynamic_cast<const Text*>(c)) role |= kRoleText;
  if (dynamic_cast<const LayoutElement*>(c)) role |= kRoleLayoutElement;
  // Zero is stored too, so a type without roles is not cast again.
  roles.emplace(type, role);
  slot = {type, role};
  return role;
}

}  // namespace engine::ui
