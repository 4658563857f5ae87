/*
 * Turns anchors, pivot and size delta into a rectangle around the pivot, and answers geometry
 * queries through the matrices stored by the last layout. Corner and bounds queries map local
 * points outwards, while hit tests map a point back into local units and compare it with the
 * unrotated rectangle.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include <glm/mat2x2.hpp>

namespace engine::ui {

RectPlacement PlaceRect(const RectArea& parent, const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                        const glm::vec2& pivot, const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta) {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 a0 = parent.min + anchorMin * parentSize;
  const glm::vec2 a1 = parent.min + anchorMax * parentSize;
  // A parent 200 wide with anchors 0 to 1 and a delta of -20 gives 180; a centred pivot then makes
  // local x run from -90 to 90.
  const glm::vec2 size = (a1 - a0) + sizeDelta;
  RectPlacement out;
  out.pivotInParent = a0 + (a1 - a0) * pivot + anchoredPosition;
  out.local.min = -pivot * size;
  out.local.max = (glm::vec2(1.f) - pivot) * size;
  return out;
}

void UIRect::SetStretch() {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  anchoredPosition = glm::vec2(0.f);
  sizeDelta = glm::vec2(0.f);
}

// Before the first layout the parent size is zero, so the delta becomes the whole requested size
// even with spread anchors.
void UIRect::SetSize(const glm::vec2& size) { sizeDelta = size - (anchorMax - anchorMin) * parentSize_; }

static glm::vec2 Apply(const glm::mat4& m, const glm::vec2& p) {
  const glm::vec4 q = m * glm::vec4(p, 0.f, 1.f);
  return {q.x, q.y};
}

void UIRect::SpaceCorners(glm::vec2 out[4]) const {
  out[0] = Apply(localToSpace_, rect_.min);
  out[1] = Apply(localToSpace_, {rect_.min.x, rect_.max.y});
  out[2] = Apply(localToSpace_, rect_.max);
  out[3] = Apply(localToSpace_, {rect_.max.x, rect_.min.y});
}

static RectArea BoundsOf(const glm::mat4& m, const RectArea& r) {
  const glm::vec2 corners[4] = {Apply(m, r.min), Apply(m, {r.min.x, r.max.y}), Apply(m, r.max), Apply(m, {r.max.x, r.min.y})};
  RectArea out{corners[0], corners[0]};
  // All four corners are compared because rotation or a flipped y axis can make any of them the
  // extreme.
  for (const glm::vec2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

RectArea UIRect::SpaceBounds() const { return BoundsOf(localToSpace_, rect_); }

RectArea UIRect::CanvasRect() const { return BoundsOf(localToCanvas_, rect_); }

bool UIRect::SpaceToLocal(const glm::vec2& point, glm::vec2& local) const {
  // The drawing space is a plane: only the 2D part of the matrix matters.
  const glm::mat2 m{glm::vec2(localToSpace_[0]), glm::vec2(localToSpace_[1])};
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A near-zero determinant has no usable inverse; local is then left unwritten.
  if (std::abs(det) < 1e-12f) return false;
  local = glm::inverse(m) * (point - glm::vec2(localToSpace_[3]));
  return true;
}

bool UIRect::ContainsSpacePoint(const glm::vec2& point) const {
  glm::vec2 local;
  // The order matters: SpaceToLocal must succeed before Contains reads local.
  return laidOut_ && SpaceToLocal(point, local) && rect_.Contains(local);
}

}  // namespace engine::ui
