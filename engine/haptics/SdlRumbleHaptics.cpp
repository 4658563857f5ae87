/*
 * Owns an open SDL controller together with one reference on SDL's game controller subsystem:
 * TryOpen acquires both and the destructor gives both back. Playing turns a pattern into two
 * 16-bit motor levels and a length in milliseconds.
 */
#include "engine/haptics/SdlRumbleHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
Uint16 MotorLevel(float share) { return static_cast<Uint16>(std::lround(std::clamp(share, 0.f, 1.f) * 0xFFFF)); }
}  // namespace

std::unique_ptr<SdlRumbleHaptics> SdlRumbleHaptics::TryOpen(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    whyNot = Str("controller support did not start: ", SDL_GetError());
    return nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    // The first controller with rumble wins and stays open, now owned by the returned object;
    // others are closed before the search goes on.
    if (SDL_GameControllerHasRumble(controller)) {
      const char* name = SDL_GameControllerName(controller);
      return std::unique_ptr<SdlRumbleHaptics>(new SdlRumbleHaptics(controller, name ? name : "controller"));
    }
    SDL_GameControllerClose(controller);
  }
  whyNot = "no game controller with rumble";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

SdlRumbleHaptics::SdlRumbleHaptics(_SDL_GameController* controller, std::string name)
    : controller_(controller), name_(std::move(name)) {}

SdlRumbleHaptics::~SdlRumbleHaptics() {
  // Zero levels stop a rumble still running; this needs the handle, so it comes before the close.
  SDL_GameControllerRumble(controller_, 0, 0, 0);
  SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::DoPlay(HapticPreset /*preset*/, const HapticPattern& pattern) {
  const float strength = std::clamp(pattern.strength, 0.f, 1.f);
  // HeavyImpact, with strength 1.0, sharpness 0.4 and 0.07 s, gives the low motor 0.6 and the high
  // one 0.4 for 70 ms.
  const auto ms = static_cast<Uint32>(std::lround(pattern.seconds * 1000.f));
  // A controller unplugged mid-run just stops answering; that is not worth more than a debug line.
  if (SDL_GameControllerRumble(controller_, MotorLevel(strength * (1.f - pattern.sharpness)),
                               MotorLevel(strength * pattern.sharpness), ms) != 0)
    LogDebug(Str("haptics: rumble failed: ", SDL_GetError()));
}

void SdlRumbleHaptics::OnEnabledChanged(bool enabled) {
  if (!enabled) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace engine
