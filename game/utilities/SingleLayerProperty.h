#pragma once
// SingleLayerProperty: the index of one physics/render layer, as authored data holds it.
// Set accepts only 0 < index < 32 (0 and out-of-range values keep the old index); Mask is the
// layer's bit as a signed 32-bit value (layer 31 gives the sign bit).
#include <cstdint>

namespace game {

struct SingleLayerProperty {
  int m_LayerIndex = 0;

  int LayerIndex() const { return m_LayerIndex; }
  void Set(int layerIndex) {
    if (layerIndex > 0 && layerIndex < 32) m_LayerIndex = layerIndex;
  }
  std::int32_t Mask() const {
    return static_cast<std::int32_t>(std::uint32_t{1} << (static_cast<unsigned>(m_LayerIndex) % 32u));
  }
};

}  // namespace game
