#include "game/runner/RunnerFollowerInput.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/runner/RunnerFollowerBase.h"

namespace game {

void RunnerFollowerInput::Start() {
  if (autoActivate) SetActiveState(true);
}

engine::vec2 RunnerFollowerInput::ReadPointerInput() {
  const engine::vec2 pointer = engine::Input::PointerPosition();
  engine::vec2 input(0.f);
  if (engine::Input::PointerDown()) {
    input = engine::vec2(0.f);
  } else if (engine::Input::PointerHeld()) {
    // Screen y grows downwards here; only the sideways part is used by the follower.
    const engine::vec2 delta = pointer - engine::vec2(_preMousePosition);
    const float n = glm::length(delta);
    const engine::vec2 direction = n > 1e-5f ? delta / n : engine::vec2(0.f);
    const float dpi = engine::Input::ScreenDpi() > 0.f ? engine::Input::ScreenDpi() : 96.f;
    // A radius of zero or less (a bad tuning or remote value) would divide into NaN and carry the
    // runner off the road; any movement is then full input, the limit of an ever smaller radius.
    input = inputRadiusInch > 0.f ? direction * (n / dpi) / inputRadiusInch : direction;
    if (glm::length(input) > 1.f) input = glm::normalize(input);
  } else {
    return input;  // not held: the remembered position stays
  }
  _preMousePosition = engine::vec3(pointer, 0.f);
  return input;
}

void RunnerFollowerInput::TrackDrag(const engine::vec2& input) {
  if (engine::Input::PointerDown()) {
    _dragStartOffset = runnerFollower->ActiveRoadOffset();
    _dragSteered = false;
  }
  if (_isActive && input.x != 0.f) _dragSteered = true;
  if (!engine::Input::PointerUp() || !_dragSteered) return;
  _dragSteered = false;
  char line[96];
  std::snprintf(line, sizeof line, "drag moved the runner from offset %.2f to %.2f", _dragStartOffset,
                runnerFollower->ActiveRoadOffset());
  engine::LogInfo(line);
}

void RunnerFollowerInput::Update() {
  const engine::vec2 input = ReadPointerInput();
  if (!runnerFollower) return;
  TrackDrag(input);
  if (_isActive)
    runnerFollower->SetCurrentMoveInput({input.x, runnerFollower->IsActive() ? 1.f : 0.f});
  else
    runnerFollower->SetCurrentMoveInput(engine::vec2(0.f));
}

}  // namespace game
