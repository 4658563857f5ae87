/*
 * Hands the console one snapshot of F1, pointer, screen size and unscaled time per Input phase;
 * held states are passed rather than press events, since OpenGesture derives presses itself.
 */
#include "engine/debug/ConsoleSystem.h"

#include <SDL_keycode.h>

#include "engine/core/Time.h"
#include "engine/debug/Console.h"
#include "engine/input/Input.h"

namespace engine::debug {

void ConsoleSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  const auto pointer = Input::PointerPosition();
  Console::Get().PollGesture(Time::UnscaledTime(), Input::KeyHeld(SDLK_F1), Input::PointerHeld(), pointer.x,
                             pointer.y, static_cast<float>(Input::ScreenWidth()),
                             static_cast<float>(Input::ScreenHeight()));
}

}  // namespace engine::debug
