#pragma once
// ImageToggle: a toggle whose image swaps sprites with its value and squashes while pressed (see
// SquashScale); no colour tint in any state. The image's sprite at creation is shown while off and
// the selected-state sprite while on; a disabled-state sprite, if any, while disabled. A click shows
// the coming state's sprite before the value flips. A value set from code (SetIsOnWithoutNotify, as
// the settings popup does when it opens) shows its sprite on the next UI pass, whatever the state.
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SquashScale.h"

namespace game {

class ImageToggle final : public Squashing<engine::ui::Toggle> {
 public:
  void OnCreate() override;

 protected:
  void OnClick() override;
  void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
  void OnUIPass() override;

 private:
  engine::ui::Image* TargetImage() const { return dynamic_cast<engine::ui::Image*>(TargetGraphic()); }
  void ShowSprite(engine::ui::SpriteId sprite) const;
  void ShowSpriteOf(engine::ui::SelectionState state) const;

  engine::ui::SpriteId _originalGraphicSprite;   // shown while off
  engine::ui::SpriteId _uncheckedGraphicSprite;  // shown while on
};

}  // namespace game
