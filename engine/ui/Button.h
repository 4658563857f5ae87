#pragma once
// Button: raises onClick when pressed and released over it while interactable (see Selectable).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;

  void OnDestroyed() override { onClick.Clear(); }

 protected:
  void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine::ui
