#pragma once
// LevelTutorialPresenter: shows a tutorial (its `tutorial` object, a hand animation with its words)
// while `panel` is shown on one of `readableLevels`, until the player first drags: then the tutorial
// goes away for the rest of that showing. Switching the object off stops its animation.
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
  engine::SceneObject* tutorial = nullptr;  // a child of this object
  std::vector<int> readableLevels{1};
  // How far the pointer must move while held (window pixels) to count as a drag.
  float dragDistance = 12.f;

  bool IsDismissed() const { return _dismissed; }

  void Start() override;
  void Update() override;

 private:
  bool OnTutorialLevel() const;

  bool _wasShown = false;
  bool _dismissed = false;
  float _dragged = 0.f;
};

}  // namespace game
