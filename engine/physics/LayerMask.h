#pragma once
// Physics layers: 32 slots, each object on one (SceneObject::Layer()). A layer mask is a 32-bit set,
// bit i for layer i.
//
// The engine names no layer but Default (0): the game hands it its names at start-up (SetLayerName),
// and names resolve from then on. Unknown names resolve to -1 (NameToLayer) or add nothing to a mask
// (GetMask, with a warning). A name given to two layers stays with the first; an out-of-range layer or
// an empty name is refused with a warning.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class LayerMask {
 public:
  static void SetLayerName(int layer, std::string_view name);
  // Every layer unnamed again but Default (tests, a fresh start).
  static void ResetLayerNames();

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
