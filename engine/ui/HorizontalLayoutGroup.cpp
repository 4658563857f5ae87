/*
 * Arranges a row in two passes over one scratch list. The first pass gathers the children that
 * take part, with their sizes; after spare space is shared out, the second writes anchors,
 * sizeDelta and anchoredPosition back to each rect. Sizes must be final before the second pass,
 * because alignment depends on the total width.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRole.h"

namespace engine::ui {
namespace {

struct Child {
  UIRect* rect;
  glm::vec2 size;
  float flexible;
};

glm::vec2 PresentSize(const UIRect& r) { return r.HasLayout() ? r.Size() : r.sizeDelta; }

// Each axis is settled separately: a set element value wins (0 counts as set), then an enabled
// Text's size, then the present size.
glm::vec2 PreferredSize(UIRect& r, const LayoutElement* element) {
  glm::vec2 size = PresentSize(r);
  glm::vec2 fromText(-1.f);
  if (auto* text = FirstWithRole<Text>(r.sceneObject(), kRoleText); text && text->Enabled()) fromText = text->PreferredSize();
  for (int axis = 0; axis < 2; ++axis) {
    const float set = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1.f;
    if (set >= 0.f)
      size[axis] = set;
    else if (fromText[axis] >= 0.f)
      size[axis] = fromText[axis];
  }
  return size;
}

// 0 for the start (left / top), 0.5 for the middle, 1 for the end.
glm::vec2 AlignmentFractions(ChildAlignment a) {
  const int i = static_cast<int>(a);
  // The enum's order matters here: MiddleRight is 5, so 5 % 3 = 2 gives x 1 and 5 / 3 = 1 gives y
  // 0.5.
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void HorizontalLayoutGroup::Arrange(const RectArea& rect) {
  // Reused between calls to save allocations; the rect pointers left in it are stale until
  // cleared.
  thread_local std::vector<Child> children;
  children.clear();
  for (Transform* t : transform().Children()) {
    SceneObject& object = t->sceneObject();
    if (!object.ActiveSelf()) continue;
    auto* r = FirstWithRole<UIRect>(object, kRoleRect);
    if (!r) continue;
    const auto* element = FirstWithRole<LayoutElement>(object, kRoleLayoutElement);
    if (element && element->Enabled() && element->ignoreLayout) continue;
    const LayoutElement* sizing = element && element->Enabled() ? element : nullptr;
    const glm::vec2 preferred = PreferredSize(*r, sizing);
    const glm::vec2 present = PresentSize(*r);
    children.push_back({r, {controlChildWidth ? preferred.x : present.x, controlChildHeight ? preferred.y : present.y},
                        sizing && sizing->flexibleWidth > 0.f ? sizing->flexibleWidth : 0.f});
  }
  // Also keeps the unsigned size() - 1 below from wrapping around.
  if (children.empty()) return;
  const glm::vec2 inner = glm::max(rect.Size() - glm::vec2(padding.x + padding.y, padding.z + padding.w), glm::vec2(0.f));
  const float gaps = spacing * static_cast<float>(children.size() - 1);
  float total = gaps;
  for (const Child& c : children) total += c.size.x;
  if (controlChildWidth && childForceExpandWidth && total < inner.x) {
    float weights = 0.f;
    for (const Child& c : children) weights += c.flexible > 0.f ? c.flexible : 1.f;
    const float spare = inner.x - total;
    // With 100 spare and flexible widths 3 and unset, the weights are 3 and 1, so the children
    // gain 75 and 25.
    for (Child& c : children) c.size.x += spare * (c.flexible > 0.f ? c.flexible : 1.f) / weights;
    total = inner.x;
  }
  if (controlChildHeight && childForceExpandHeight)
    for (Child& c : children) c.size.y = inner.y;
  const glm::vec2 align = AlignmentFractions(childAlignment);
  // Positions from the rect's top-left, x right and y down.
  float x = padding.x + (inner.x - total) * align.x;
  const glm::vec2 topLeft(rect.min.x, rect.max.y);
  for (const Child& c : children) {
    const float y = padding.z + (inner.y - c.size.y) * align.y;
    UIRect& r = *c.rect;
    r.anchorMin = r.anchorMax = glm::vec2(0.f, 1.f);
    r.sizeDelta = c.size;
    // The anchor point is the parent's top-left corner, which is `topLeft` in the group's local units.
    const glm::vec2 pivotPoint = topLeft + glm::vec2(x + r.pivot.x * c.size.x, -(y + (1.f - r.pivot.y) * c.size.y));
    // A 100 x 40 child with a centred pivot at x 10, y 5 gets (60, -25).
    r.anchoredPosition = pivotPoint - topLeft;
    x += c.size.x + spacing;
  }
}

}  // namespace engine::ui
