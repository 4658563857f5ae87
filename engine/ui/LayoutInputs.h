#pragma once
// LayoutInputs: what the last layout of one canvas was computed from, so that the UI system lays a
// canvas out again only when something it reads has changed.
//
// The layout reads public fields that any code may write at any time (rect anchors, sizes, group
// alphas, transforms moved by tweens), so no setter could raise a dirty flag for it. Instead,
// Record() keeps a compact copy of every input right after a layout: the window size, the canvas's
// settings, and for each object under the canvas its identity, whether it is active, its components
// (identity, enabled, and the fields of rects, groups, layout groups, layout elements, and texts
// sized by a layout group), and its children in order. Compare() walks the live tree against that
// copy and stops at the first difference; it allocates nothing and casts no types (the types were
// found when recording, and an identity that still matches is the same component).
//
// Identities are instance ids, never reused, so a destroyed object replaced by a new one at the
// same address reads as a change.
//
// A difference only in rects' own placement (anchors, sizes, their transforms; a tweened icon, a
// turning sunburst) is told apart: Compare() then names those rects with the rect each is placed
// in, so that only they and what lies under them need placing again. A rect in a layout group or
// the canvas's own rect counts as a change of the whole canvas.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;
class UIRect;

class LayoutInputs {
 public:
  // Keeps the inputs of `canvas` as they are now (call right after laying it out).
  void Record(const Canvas& canvas, glm::vec2 window);
  // A rect whose placement inputs changed, and the rect it is placed in.
  struct Moved {
    UIRect* rect;
    UIRect* parent;
  };
  enum class Outcome { Same, Moved, Changed };
  // Whether the inputs of `canvas` are still the recorded ones (Changed before the first Record).
  // On Moved, `moved` lists the rects to place again, outer ones first, and the record takes their
  // placements as they are now (so a rect that stops moving compares the same again).
  Outcome Compare(const Canvas& canvas, glm::vec2 window, std::vector<Moved>& moved);
  void Clear() { words_.clear(); }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace engine::ui
