/*
 * Stores an on/off value and mirrors it in the tint alpha of up to two graphics.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowValue();
}

void Toggle::ShowValue() {
  const auto show = [](Graphic* g, bool visible) {
    if (!g) return;
    glm::vec4 tint = g->Tint();
    // Replaces only the alpha, overwriting any other value on each UI pass.
    tint.a = visible ? 1.f : 0.f;
    g->SetTint(tint);
  };
  show(graphic.Get(), isOn_);
  show(offGraphic.Get(), !isOn_);
}

}  // namespace engine::ui
