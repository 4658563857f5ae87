#pragma once
// UIGroup: alpha, interactability and pointer blocking for an element and everything under it.
// Nested groups multiply their alphas and AND their flags; a disabled group has no effect.
// Hiding a panel is alpha 0, not interactable and not blocking; the objects stay active.
#include "engine/scene/Component.h"

namespace engine::ui {

class UIGroup final : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksPointer = true;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
  // Shown: alpha 1, interactable, blocking. Hidden: the reverse.
  void SetVisible(bool visible) {
    alpha = visible ? 1.f : 0.f;
    interactable = visible;
    blocksPointer = visible;
  }
};

}  // namespace engine::ui
