#include "content/scene/PassedLooksHider.h"

#include <glm/geometric.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "game/runner/RunnerLevel.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

namespace {

template <typename T>
void DisableAll(engine::SceneObject& object) {
  for (T* component : object.GetComponentsInChildren<T>(true)) component->SetEnabled(false);
}

}  // namespace

void PassedLooksHider::Track(engine::SceneObject& level) {
  _elements.clear();
  for (game::RunnerLevelObjectTransform* placed : level.GetComponentsInChildren<game::RunnerLevelObjectTransform>(true))
    _elements.emplace_back(&placed->sceneObject());
}

void PassedLooksHider::OnCreate() {
  if (game::LevelManager* levels = levelManager.Get())
    _created = levels->OnRunnerLevelCreated.Subscribe([this](game::RunnerLevel* level) {
      if (level) Track(level->sceneObject());
    });
}

void PassedLooksHider::Update() {
  const engine::Transform* follow = runner ? runner() : nullptr;
  const engine::Camera* view = camera.Get();
  if (!follow || !view || _elements.empty()) return;
  engine::vec3 forward = view->transform().Forward();
  forward.y = 0.f;
  if (glm::dot(forward, forward) < 1e-8f) return;
  forward = glm::normalize(forward);
  const engine::vec3 at = follow->Position();
  for (std::size_t i = 0; i < _elements.size();) {
    engine::SceneObject* element = _elements[i].Get();
    if (element && glm::dot(element->transform().Position() - at, forward) >= -hideBehind) {
      ++i;
      continue;
    }
    if (element) {
      DisableAll<engine::MeshRenderer>(*element);
      DisableAll<engine::Text3D>(*element);
      DisableAll<engine::ui::Canvas>(*element);
    }
    _elements[i] = _elements.back();
    _elements.pop_back();
  }
}

}  // namespace content
