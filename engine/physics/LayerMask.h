#pragma once
// Physics layers: 32 slots, each object on one (SceneObject::Layer()). The named layers and their
// indices are the game's: Default 0, UI 1, MathGate 2, Obstacle 3, MainPlayer 4, Enemy 5,
// ProjectileBlocker 6, PreEndingBreakable 7, MiniGameItem 8, Projectile 9, SwordGate 10,
// EvolveTurret 11; the rest are unnamed. A layer mask is a 32-bit set, bit i for layer i.
//
// Unknown names resolve to -1 (NameToLayer) or add nothing to a mask (GetMask, with a warning).
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class LayerMask {
 public:
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);  // empty for an unnamed or out-of-range layer
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static std::uint32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
  }
};

}  // namespace engine
