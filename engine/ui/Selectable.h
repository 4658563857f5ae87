#pragma once
// Selectable: the base of Button and Toggle: interactability, the pressed / disabled states and the
// visual transition between them.
//
// The UI system routes pointer presses: a press goes to the topmost pointer target under the pointer
// and from there to the nearest enabled Selectable on that object or its ancestors. A Selectable that
// is not interactable (its own flag, or a UIGroup above with interactable false) still takes the
// press, so nothing behind it gets it, but it does nothing. A click is a press and a release over the
// same Selectable.
//
// States: Disabled when not interactable, Pressed while pressed and the pointer is over it, Selected
// while it is its UI's selected one (Select(); one per UI; pressing another selectable, or selecting
// it, ends it), else Normal. On each change DoStateTransition(state, instant) runs; the first one after creation is
// instant. Its default applies the built-in transition (a colour tint or a sprite swap on the target
// graphic) and then calls `onTransition`; a derived class may override it and skip the built-in one.
#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Pressed, Disabled, Selected };
enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  glm::vec4 normal{1.f};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  glm::vec4 selected{0.96f, 0.96f, 0.96f, 1.f};
};

class Selectable : public Component {
 public:
  Transition transition = Transition::ColorTint;
  // The graphic the transition acts on; when empty, the first Graphic on this object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  SpriteId pressedSprite;   // SpriteSwap
  SpriteId disabledSprite;  // SpriteSwap
  SpriteId selectedSprite;  // SpriteSwap
  std::function<void(SelectionState state, bool instant)> onTransition;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Own flag, the UIGroups above (as of the last UI pass) and being active and enabled.
  bool IsInteractable() const { return interactable_ && groupsAllow_ && IsActiveAndEnabled(); }
  SelectionState State() const { return state_; }
  // Makes this the selected one of its scene's UI (shown from the next UI pass).
  void Select();
  bool IsSelected() const;
  Graphic* TargetGraphic() const;

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  // A press and release over this Selectable while interactable.
  virtual void OnClick() {}
  // Every UI pass, before the state is worked out (keeps derived visuals in step with their values).
  virtual void OnUIPass() {}

 private:
  friend class UISystem;
  void Refresh(bool pressed, bool selected);
  void Click() { OnClick(); }

  bool interactable_ = true;
  bool groupsAllow_ = true;
  bool hasState_ = false;
  SelectionState state_ = SelectionState::Normal;
  SpriteId normalSprite_;
  bool swapped_ = false;
};

}  // namespace engine::ui
