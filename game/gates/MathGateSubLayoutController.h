#pragma once
// MathGateSubLayoutController: switches a sub gate's alternative text layouts by title, hidden
// operation and hidden state (the same table the sub gate uses for itself).
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// The layout table: simple (no title, operation shown, not hidden), title (title, operation shown,
// not hidden), only-title (title, operation hidden, not hidden), hidden (title, hidden). Missing
// layouts are skipped.
void ActivateMathGateSubLayout(engine::SceneObject* simpleLayout, engine::SceneObject* titleLayout,
                               engine::SceneObject* onlyTitleLayout, engine::SceneObject* hiddenLayout, bool hasTitle,
                               bool hideOperation, bool isHidden);
void DeactivateMathGateSubLayout(engine::SceneObject* simpleLayout, engine::SceneObject* titleLayout,
                                 engine::SceneObject* onlyTitleLayout);

class MathGateSubLayoutController final : public engine::Component {
 public:
  engine::SceneObject* simpleLayout = nullptr;
  engine::SceneObject* titleLayout = nullptr;
  engine::SceneObject* onlyTitleLayout = nullptr;
  engine::SceneObject* hiddenLayout = nullptr;

  void ActivateLayout(bool hasTitle, bool hideOperation, bool isHidden);
  // Turns off the simple, title and only-title layouts.
  void Deactivate();
};

}  // namespace game
