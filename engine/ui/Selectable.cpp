/*
 * Turns the press and selection flags handed to Refresh into one state, and runs the transition
 * only when that state changes. The transition tints the target graphic or swaps its sprite, then
 * calls the callback, which runs even without a target.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::Select() {
  if (UISystem* ui = UISystem::Of(sceneObject().scene())) ui->Select(this);
}

bool Selectable::IsSelected() const {
  const UISystem* ui = UISystem::Of(sceneObject().scene());
  return ui && ui->Selected() == this;
}

void Selectable::Refresh(bool pressed, bool selected) {
  OnUIPass();
  // The order is the priority: a disabled control ignores a press, and a press hides the selected
  // look.
  const SelectionState next = !IsInteractable() ? SelectionState::Disabled
                              : pressed         ? SelectionState::Pressed
                              : selected        ? SelectionState::Selected
                                                : SelectionState::Normal;
  // state_ starts as Normal, so without hasState_ a first Normal would be taken for no change and
  // its tint would not be applied.
  if (hasState_ && next == state_) return;
  const bool instant = !hasState_;
  hasState_ = true;
  state_ = next;
  DoStateTransition(next, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* target = TargetGraphic();
  if (target && transition == Transition::ColorTint) {
    target->SetTint(state == SelectionState::Pressed    ? colors.pressed
                    : state == SelectionState::Disabled ? colors.disabled
                    : state == SelectionState::Selected ? colors.selected
                                                        : colors.normal);
  } else if (auto* image = dynamic_cast<Image*>(target); image && transition == Transition::SpriteSwap) {
    // The sprite shown in the normal state is whatever the image had when it left that state.
    if (state == SelectionState::Normal) {
      if (swapped_) image->sprite = normalSprite_;
      swapped_ = false;
    } else {
      // Saved only when leaving Normal. Going from Pressed to Selected must not record the pressed
      // sprite as the normal one.
      if (!swapped_) normalSprite_ = image->sprite;
      swapped_ = true;
      const SpriteId swap = state == SelectionState::Pressed    ? pressedSprite
                            : state == SelectionState::Selected ? selectedSprite
                                                                : disabledSprite;
      // A state with no sprite of its own shows the normal one.
      image->sprite = swap ? swap : normalSprite_;
    }
  }
  if (onTransition) onTransition(state, instant);
}

}  // namespace engine::ui
