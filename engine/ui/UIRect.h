#pragma once
// UIRect: the rectangle of a UI element, placed inside its parent's rectangle by anchors and a pivot.
//
// Canvas units, y up. The parent's rectangle gives two anchor points (anchorMin, anchorMax as fractions
// of it); the element's size is the anchor span plus sizeDelta; its pivot (a fraction of its own size)
// sits at the pivot-weighted point between the anchors plus anchoredPosition. Rotation and scale come
// from the object's Transform (so transform tweens move UI too), about the pivot.
//
// The UI system lays rects out, parents first, whenever an input of their canvas's layout changed
// (any field here, the Transform, activity, window size; see LayoutInputs.h), and writes the pivot's
// place into the Transform's local position. If game code moves the Transform itself between layouts, the move is
// taken over into anchoredPosition at the next layout (a tween on the transform works as expected).
// An object without a UIRect between two UI objects is transparent: its children use the rect above.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas;

struct RectArea {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where a rect lands inside a parent rect: its own rect around the pivot and the pivot's place.
struct RectPlacement {
  RectArea local;            // relative to the pivot
  glm::vec2 pivotInParent{0.f};
};
RectPlacement PlaceRect(const RectArea& parent, const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                        const glm::vec2& pivot, const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta);

class UIRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};

  void SetAnchors(const glm::vec2& min, const glm::vec2& max) { anchorMin = min, anchorMax = max; }
  // Fills the parent (anchors 0..1, no size delta, centred).
  void SetStretch();
  // Sets sizeDelta so the rect gets this size with its present anchors and the parent's last size.
  void SetSize(const glm::vec2& size);

  // Results of the last layout.
  const RectArea& Rect() const { return rect_; }  // local, around the pivot
  glm::vec2 Size() const { return rect_.Size(); }
  // Local units to the canvas's drawing space: window pixels for a screen canvas, the canvas
  // object's local plane for a world canvas.
  const glm::mat4& LocalToCanvasSpace() const { return localToSpace_; }
  // Corners bottom-left, top-left, top-right, bottom-right in the canvas's drawing space.
  void SpaceCorners(glm::vec2 out[4]) const;
  // Axis-aligned bounds in window pixels (screen canvases) or drawing space (world canvases).
  RectArea SpaceBounds() const;
  // Window pixel to local units; false when the rect has collapsed (scale 0).
  bool SpaceToLocal(const glm::vec2& point, glm::vec2& local) const;
  bool ContainsSpacePoint(const glm::vec2& point) const;
  // The rect in canvas units (axis-aligned bounds, canvas root's pivot at the origin).
  RectArea CanvasRect() const;
  Canvas* GetCanvas() const { return canvas_; }
  bool HasLayout() const { return laidOut_; }

 private:
  friend class UILayoutPass;
  RectArea rect_;
  glm::mat4 localToSpace_{1.f};
  glm::mat4 localToCanvas_{1.f};
  glm::vec2 parentSize_{0.f};
  glm::vec2 lastPlacedPosition_{0.f};
  Canvas* canvas_ = nullptr;
  bool laidOut_ = false;
};

}  // namespace engine::ui
