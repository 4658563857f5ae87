/*
 * Keeps one process-wide list of overlay layers in the order they were added, without nulls or
 * duplicates. It does not own them: remove a layer before destroying it.
 */
#include "engine/core/Overlay.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<OverlayLayer*>& Layers() {
  static std::vector<OverlayLayer*> layers;
  return layers;
}
}  // namespace

void AddOverlayLayer(OverlayLayer* layer) {
  if (layer && std::find(Layers().begin(), Layers().end(), layer) == Layers().end()) Layers().push_back(layer);
}
void RemoveOverlayLayer(OverlayLayer* layer) { std::erase(Layers(), layer); }
const std::vector<OverlayLayer*>& OverlayLayers() { return Layers(); }

}  // namespace engine
