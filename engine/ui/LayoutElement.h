#pragma once
// LayoutElement: what a layout group should know about one child. ignoreLayout takes the child out
// of the group (its own rect stays as set). Preferred and flexible sizes below 0 mean "not set": the
// group then uses a Text's preferred size, or else the child's present size.
#include "engine/scene/Component.h"

namespace engine::ui {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  float flexibleWidth = -1.f;

  void SetIgnoreLayout(bool ignore) { ignoreLayout = ignore; }
};

}  // namespace engine::ui
