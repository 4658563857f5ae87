#pragma once
// LayoutInputs: what the last layout of one canvas was computed from, so that the UI system lays a
// canvas out again only when something it reads has changed.
//
// The layout reads public fields that any code may write at any time (rect anchors, sizes, group
// alphas, transforms moved by tweens), so no setter could raise a dirty flag for it. Instead,
// Record() keeps a compact copy of every input right after a layout: the window size, the canvas's
// settings, and for each object under the canvas its identity, whether it is active, its components
// (identity, enabled, and the fields of rects, groups, layout groups, layout elements, and texts
// sized by a layout group), and its children in order. Unchanged() walks the live tree against that
// copy and stops at the first difference; it allocates nothing and casts no types (the types were
// found when recording, and an identity that still matches is the same component).
//
// Identities are instance ids, never reused, so a destroyed object replaced by a new one at the
// same address reads as a change.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

class LayoutInputs {
 public:
  // Keeps the inputs of `canvas` as they are now (call right after laying it out).
  void Record(const Canvas& canvas, glm::vec2 window);
  // Whether the inputs of `canvas` are still the recorded ones. False before the first Record.
  bool Unchanged(const Canvas& canvas, glm::vec2 window) const;
  void Clear() { words_.clear(); }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace engine::ui
