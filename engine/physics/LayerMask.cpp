#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, kLayerCount> kNames = {
    "Default", "UI",         "MathGate",  "Obstacle",    "MainPlayer", "Enemy", "ProjectileBlocker",
    "PreEndingBreakable", "MiniGameItem", "Projectile", "SwordGate", "EvolveTurret"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      LogWarning(Str("LayerMask: no layer is named '", name, "'"));
    else
      mask |= Bit(layer);
  }
  return mask;
}

}  // namespace engine
