#pragma once
// PassedLooksHider: hides the looks of level elements the runner has passed. The chase camera
// sits a few metres behind the runner, so a gate or roadside turret just passed stands between the
// two and fills the bottom of the screen over the runner; once an element is `hideBehind` metres
// behind the runner (along the camera's flat forward) its mesh renderers, 3D texts and world
// canvases are switched off; should it come back ahead (a mini game's crate riding its belt on), the
// looks it switched off come back on. Only the drawing stops: gameplay components keep running.
//
// Track(level) takes the level's placed elements and the blocks of its pre-ending grid; with a level manager set it is called for each
// level the manager creates. The runner is asked for each frame, since each level has its own.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/level/LevelManager.h"

namespace content {

class PassedLooksHider final : public engine::Component {
 public:
  float hideBehind = 1.f;
  std::function<const engine::Transform*()> runner;  // none: nothing is hidden this frame
  engine::Ref<engine::Camera> camera;
  engine::Ref<game::LevelManager> levelManager;

  // Forgets what was tracked and follows every placed element under `level`.
  void Track(engine::SceneObject& level);
  void OnCreate() override;
  void Update() override;

 private:
  engine::Subscription _created;
  struct Element {
    engine::Ref<engine::SceneObject> object;
    std::vector<engine::Ref<engine::Component>> hidden;  // the looks this switched off
    bool passed = false;
  };
  void Hide(Element& element);
  static void Show(Element& element);

  std::vector<Element> _elements;
};

}  // namespace content
