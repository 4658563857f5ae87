/*
 * Passes button state changes to the press squash, while Squashing::Update applies the resulting
 * scale each frame.
 */
#include "game/ui/SquashButtons.h"

#include "engine/scene/SceneObject.h"

namespace game {

using engine::ui::SelectionState;

void GenericButton::OnCreate() {
  Squashing::OnCreate();
  if (auto* image = dynamic_cast<engine::ui::Image*>(TargetGraphic()); image && Interactable())
    _originalImageSprite = image->sprite;
}

void GenericButton::DoStateTransition(SelectionState state, bool instant) {
  // Any state other than Pressed targets full scale, so a button disabled while held also eases
  // back.
  _squash.Target(state == SelectionState::Pressed, instant);
}

void GenericExtendedButton::OnCreate() {
  if (engine::ui::Image* image = deactiveImage.Get()) image->sceneObject().SetActive(false);
  GenericButton::OnCreate();
}

void GenericExtendedButton::DoStateTransition(SelectionState state, bool instant) {
  // Called explicitly because GenericButton's version does not forward to Selectable; without it
  // this class would lose the built-in transition.
  engine::ui::Selectable::DoStateTransition(state, instant);
  GenericButton::DoStateTransition(state, instant);
  if (engine::ui::Image* image = deactiveImage.Get()) image->sceneObject().SetActive(state == SelectionState::Disabled);
}

}  // namespace game
