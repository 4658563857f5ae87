#pragma once
// Canvas: the root of a UI tree. Needs a UIRect on the same object.
//
// Screen mode: the canvas covers the window. Its size in canvas units is the window size divided by
// the scale factor, which blends the width and height ratios to the reference resolution in log space
// (match 0 follows the width, 1 the height, 0.5 halfway). The UI draws over the 3D frame.
// World mode: the canvas's own UIRect (size and pivot; its anchors are ignored) lies in the x/y plane
// of the canvas object, one canvas unit per local unit, y up; scale the object to size it in the world.
// World canvases are drawn in the 3D frame and take no pointer input; their draw lists (and the
// UIRect "space" queries) are in canvas units with y down, as the renderer's world lists expect.
//
// Canvases draw in sortOrder (then creation order); later ones are on top and win pointer presses.
// A canvas inside another canvas is drawn as part of the outer one.
#include <glm/vec2.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"

namespace engine::ui {

enum class CanvasMode { Screen, World };

class Canvas final : public Component {
 public:
  CanvasMode mode = CanvasMode::Screen;
  glm::vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  static float ScaleFactorFor(const glm::vec2& windowPixels, const glm::vec2& reference, float match);

  // From the last layout: window pixels per canvas unit (1 in world mode) and the size in units.
  float ScaleFactor() const { return scale_; }
  glm::vec2 Size() const { return size_; }
  void OnCreate() override;
  void OnDestroyed() override;

  // The triangles of the last drawn frame.
  const DrawList2D& DrawList() const { return list_; }

 private:
  friend class UILayoutPass;
  friend class UISystem;
  float scale_ = 1.f;
  glm::vec2 size_{0.f};
  DrawList2D list_;
  bool warnedNoRect_ = false;
};

}  // namespace engine::ui
