#pragma once
// Toggle: an on/off value flipped by a click. `graphic` is shown while on and `offGraphic` (if any)
// while off; they are hidden by their tint's alpha, so their own colours stay free for tweens.
// onValueChanged(value) is raised after the value is stored, only when it changes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Ref<Graphic> offGraphic;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnDestroyed() override { onValueChanged.Clear(); }

 protected:
  void OnClick() override { SetIsOn(!isOn_); }
  void OnUIPass() override { ShowValue(); }

 private:
  void ShowValue();
  bool isOn_ = false;
};

}  // namespace engine::ui
