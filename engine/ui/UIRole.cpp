#include "engine/ui/UIRole.h"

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

std::uint8_t RoleOf(const Component& component) {
  static std::unordered_map<const std::type_info*, std::uint8_t> roles;
  const std::type_info* type = &typeid(component);
  if (auto it = roles.find(type); it != roles.end()) return it->second;
  const Component* c = &component;
  std::uint8_t role = 0;
  if (dynamic_cast<const UIRect*>(c)) role |= kRoleRect;
  if (dynamic_cast<const UIGroup*>(c)) role |= kRoleGroup;
  if (dynamic_cast<const HorizontalLayoutGroup*>(c)) role |= kRoleRow;
  if (dynamic_cast<const Graphic*>(c)) role |= kRoleGraphic;
  if (dynamic_cast<const ParticleSystem*>(c)) role |= kRoleParticles;
  if (dynamic_cast<const Selectable*>(c)) role |= kRoleSelectable;
  if (dynamic_cast<const Text*>(c)) role |= kRoleText;
  if (dynamic_cast<const LayoutElement*>(c)) role |= kRoleLayoutElement;
  roles.emplace(type, role);
  return role;
}

}  // namespace engine::ui
