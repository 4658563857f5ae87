#pragma once
// Buttons that squash to 92 % while pressed and ease back when let go (see SquashScale).
//
// GenericButton keeps its sprite and colour in every state: the built-in transition never runs.
// GenericExtendedButton runs the built-in transition first and shows deactiveImage exactly while
// disabled (hidden at creation).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/SquashScale.h"

namespace game {

class GenericButton : public Squashing<engine::ui::Button> {
 public:
  void OnCreate() override;

 protected:
  void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

  engine::ui::SpriteId _originalImageSprite;
};

class GenericExtendedButton final : public GenericButton {
 public:
  engine::Ref<engine::ui::Image> deactiveImage;

  void OnCreate() override;

 protected:
  void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
};

}  // namespace game
