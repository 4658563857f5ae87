/*
 * Maps a component to a bit set of UI kinds, running the casts only when a type is first met and
 * answering later calls from a table.
 */
#include "engine/ui/UIKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {
namespace {

// The tests are independent, since one component can match several: a Text is also a Graphic and
// yields 16 | 32 = 48.
std::uint32_t Classify(const Component& c) {
  std::uint32_t kinds = 0;
  if (dynamic_cast<const UIRect*>(&c)) kinds |= kUIRect;
  if (dynamic_cast<const UIGroup*>(&c)) kinds |= kUIGroup;
  if (dynamic_cast<const HorizontalLayoutGroup*>(&c)) kinds |= kUIRow;
  if (dynamic_cast<const LayoutElement*>(&c)) kinds |= kUILayoutElement;
  if (dynamic_cast<const Text*>(&c)) kinds |= kUIText;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kUIGraphic;
  if (dynamic_cast<const ParticleSystem*>(&c)) kinds |= kUIParticles;
  if (dynamic_cast<const Selectable*>(&c)) kinds |= kUISelectable;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kUICanvas;
  return kinds;
}

}  // namespace

std::uint32_t UIKindsOf(const Component& component) {
  // Keyed by the type's own type_info object: a type seen through two of them is only looked up twice.
  static std::unordered_map<const std::type_info*, std::uint32_t> known;
  // Through a reference to a polymorphic class, typeid gives the most derived type, so a Toggle
  // gets its own entry.
  const std::type_info* type = &typeid(component);
  const auto found = known.find(type);
  // Tests presence, not value, so a type stored with 0 (no UI kind) isn't classified again.
  if (found != known.end()) return found->second;
  return known.emplace(type, Classify(component)).first->second;
}

}  // namespace engine::ui
