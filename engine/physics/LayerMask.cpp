/*
 * Keeps one table of layer names for the whole program, where an empty string marks an unnamed
 * slot. Naming and mask building both go through the same linear name search, so names must stay
 * unique. Nothing here locks the table.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on the first call, so static initialisers elsewhere can already use it.
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = {"Default"};
  return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) {
    LogWarning(Str("LayerMask: cannot name layer ", layer, " '", name, "'"));
    return;
  }
  // Giving a layer its own current name passes this check; only a different holder refuses it.
  const int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    LogWarning(Str("LayerMask: '", name, "' already names layer ", existing, "; layer ", layer, " keeps its name"));
    return;
  }
  // Naming a layer again as it is named allocates nothing (the game's layer getters re-register
  // the table on their first use, which may fall in the middle of a run).
  std::string& slot = Names()[static_cast<std::size_t>(layer)];
  if (slot != name) slot.assign(name);
}

void LayerMask::ResetLayerNames() {
  Names().fill(std::string());
  Names()[0] = "Default";
}

int LayerMask::NameToLayer(std::string_view name) {
  // Without this, an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// The view points into the table, so renaming or resetting that layer invalidates it.
std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? std::string_view(Names()[static_cast<std::size_t>(layer)])
                                           : std::string_view();
}

// Names on layers 0 and 3 give 1 | 8 = 9; repeats change nothing, and an empty list gives 0.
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
