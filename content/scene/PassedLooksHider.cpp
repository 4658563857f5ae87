#include "content/scene/PassedLooksHider.h"

#include <glm/geometric.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/runner/RunnerLevel.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

namespace {

template <typename T>
void SwitchOff(engine::SceneObject& object, std::vector<engine::Ref<engine::Component>>& switched) {
  object.ForEachComponentInChildren<T>(
      [&switched](T& component) {
        if (!component.Enabled()) return;
        component.SetEnabled(false);
        switched.emplace_back(&component);
      },
      true);
}

// Room for every look an element could switch off, so hiding it mid-run allocates nothing.
std::size_t LooksOf(const engine::SceneObject& object) {
  std::size_t count = 0;
  const auto counted = [&count](const engine::Component&) { ++count; };
  object.ForEachComponentInChildren<engine::MeshRenderer>(counted, true);
  object.ForEachComponentInChildren<engine::Text3D>(counted, true);
  object.ForEachComponentInChildren<engine::ui::Canvas>(counted, true);
  return count;
}

}  // namespace

void PassedLooksHider::Track(engine::SceneObject& level) {
  _elements.clear();
  for (game::RunnerLevelObjectTransform* placed : level.GetComponentsInChildren<game::RunnerLevelObjectTransform>(true)) {
    _elements.push_back({&placed->sceneObject(), {}, false});
    _elements.back().hidden.reserve(LooksOf(placed->sceneObject()));
  }
  // The pre-ending grid is laid by its road, not placed: the side columns the runner breaks past
  // would otherwise stand in the bottom corners with their turrets up to the finish.
  for (game::PreEndingRoadBreakable* block : level.GetComponentsInChildren<game::PreEndingRoadBreakable>(true)) {
    _elements.push_back({&block->sceneObject(), {}, false});
    _elements.back().hidden.reserve(LooksOf(block->sceneObject()));
  }
}

void PassedLooksHider::OnCreate() {
  if (game::LevelManager* levels = levelManager.Get())
    _created = levels->OnRunnerLevelCreated.Subscribe([this](game::RunnerLevel* level) {
      if (level) Track(level->sceneObject());
    });
}

void PassedLooksHider::Hide(Element& element) {
  engine::SceneObject& object = *element.object.Get();
  SwitchOff<engine::MeshRenderer>(object, element.hidden);
  SwitchOff<engine::Text3D>(object, element.hidden);
  SwitchOff<engine::ui::Canvas>(object, element.hidden);
  element.passed = true;
}

void PassedLooksHider::Show(Element& element) {
  for (const auto& ref : element.hidden)
    if (engine::Component* component = ref.Get()) component->SetEnabled(true);
  element.hidden.clear();
  element.passed = false;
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
  for (Element& element : _elements) {
    const engine::SceneObject* object = element.object.Get();
    if (!object) continue;
    const float ahead = glm::dot(object->transform().Position() - at, forward);
    // Half a metre between the two, so an element at the line does not flicker.
    if (!element.passed && ahead < -hideBehind)
      Hide(element);
    else if (element.passed && ahead > -hideBehind + 0.5f)
      Show(element);
  }
}

}  // namespace content
