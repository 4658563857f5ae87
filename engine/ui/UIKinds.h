#pragma once
// UIKinds: which of the UI's own component types a component is, as a set of flags.
//
// The layout passes ask this of every component under every canvas; a dynamic_cast per type per
// component made up most of a frame's logic. The answer depends only on the component's dynamic
// type, so it is found once per type and kept for the life of the process.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {

enum UIKind : std::uint32_t {
  kUIRect = 1u << 0,
  kUIGroup = 1u << 1,
  kUIRow = 1u << 2,  // HorizontalLayoutGroup
  kUILayoutElement = 1u << 3,
  kUIText = 1u << 4,
  kUIGraphic = 1u << 5,
  kUIParticles = 1u << 6,  // a ParticleSystem, which a canvas may draw
  kUISelectable = 1u << 7,
  kUICanvas = 1u << 8,
};

std::uint32_t UIKindsOf(const Component& component);

}  // namespace engine::ui
