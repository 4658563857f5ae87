/*
 * Lets every source queue its events before Input::BeginFrame applies them, so what a source feeds
 * for a frame can be read in that same frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem* InputSystem::Install(Scene& scene) {
  if (auto* existing = scene.GetSystem<InputSystem>()) return existing;
  return scene.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  for (auto& source : sources_) source->Feed(Time::FrameCount());
  Input::BeginFrame();
}

// Destroys the source as well; an unknown pointer changes nothing.
void InputSystem::RemoveSource(const InputSource* source) {
  std::erase_if(sources_, [&](const auto& s) { return s.get() == source; });
}

}  // namespace engine
