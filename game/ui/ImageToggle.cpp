/*
 * Keeps one sprite for off and one for on, and writes the right one from three places: the click,
 * the state transition and the UI pass. The UI pass has the last word on any mismatch, as it
 * redraws from the current value.
 */
#include "game/ui/ImageToggle.h"

#include "engine/scene/SceneObject.h"

namespace game {

using engine::ui::SelectionState;

void ImageToggle::OnCreate() {
  Squashing::OnCreate();
  if (engine::ui::Image* image = TargetImage(); image && Interactable() && !_originalGraphicSprite)
    _originalGraphicSprite = image->sprite;
  _uncheckedGraphicSprite = selectedSprite;
}

void ImageToggle::ShowSprite(engine::ui::SpriteId sprite) const {
  if (engine::ui::Image* image = TargetImage()) image->sprite = sprite;
}

void ImageToggle::OnClick() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // The value has not flipped yet, so the choice is the reverse of ShowSpriteOf: a toggle that is
  // on shows its off sprite here.
  ShowSprite(IsOn() ? _originalGraphicSprite : _uncheckedGraphicSprite);
  engine::ui::Toggle::OnClick();
}

void ImageToggle::DoStateTransition(SelectionState state, bool instant) {
  _squash.Target(state == SelectionState::Pressed, instant);
  ShowSpriteOf(state);
}

void ImageToggle::ShowSpriteOf(SelectionState state) const {
  if (state == SelectionState::Disabled && disabledSprite)
    ShowSprite(disabledSprite);
  else
    ShowSprite(IsOn() ? _uncheckedGraphicSprite : _originalGraphicSprite);
}

void ImageToggle::OnUIPass() {
  engine::ui::Toggle::OnUIPass();
  // A value set from code changes no selection state, so no transition would show it.
  ShowSpriteOf(IsInteractable() ? SelectionState::Normal : SelectionState::Disabled);
}

}  // namespace game
