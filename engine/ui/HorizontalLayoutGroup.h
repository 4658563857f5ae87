#pragma once
// HorizontalLayoutGroup: lines up the active children of its rect from left to right.
//
// Padding (left, right, top, bottom) insets the rect; children are `spacing` apart. With
// controlChildWidth / controlChildHeight the group sets the children's sizes (preferred size, see
// LayoutElement; with childForceExpandWidth the spare width is shared out among children by their
// flexible width, or evenly; with childForceExpandHeight children take the full inner height);
// otherwise children keep their sizes. childAlignment places the row and each child within the
// inner rect. Children that ignore layout or are inactive are skipped. The group drives its
// children's anchors (top-left), anchoredPosition and sizeDelta on each UI pass; their pivots are kept.
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                            LowerLeft, LowerCenter, LowerRight };

class HorizontalLayoutGroup final : public Component {
 public:
  float spacing = 0.f;
  glm::vec4 padding{0.f};  // left, right, top, bottom
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // Places the children inside `rect` (the group's own local rect). Called by the UI pass.
  void Arrange(const RectArea& rect);
};

}  // namespace engine::ui
