#pragma once
// LevelTutorialPresenter: shows a tutorial (its `tutorial` group, a hand animation with its words)
// while `panel` is shown on one of `readableLevels`, until the player first drags: then the tutorial
// goes away for the rest of that showing. Hidden, the group is transparent (its texts stay laid out
// for the window) and the `animation` object is switched off, which stops its loop.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelManager;
class UIPanel;

class LevelTutorialPresenter final : public engine::Component {
 public:
  engine::Ref<UIPanel> panel;
  engine::Ref<LevelManager> levelManager;
  engine::SceneObject* tutorial = nullptr;   // a child of this object, with a UIGroup
  engine::SceneObject* animation = nullptr;  // inside the tutorial
  std::vector<int> readableLevels{1};
  // How far the pointer must move while held (window pixels) to count as a drag.
  float dragDistance = 12.f;

  bool IsDismissed() const { return _dismissed; }
  bool IsVisible() const { return _visible; }

  void Start() override;
  void Update() override;

 private:
  bool OnTutorialLevel() const;

  void SetVisible(bool visible);

  bool _visible = true;
  bool _wasShown = false;
  bool _dismissed = false;
  float _dragged = 0.f;
};

}  // namespace game
