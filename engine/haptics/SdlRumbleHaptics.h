#pragma once
// SdlRumbleHaptics: haptic presets played on the rumble motors of an SDL game controller.
// A preset's strength drives both motors, its sharpness shares it between the low-frequency motor
// and the high-frequency one, for its duration. Disabling stops a rumble in progress.
// TryOpen returns null (and why) when SDL's controller support does not start or no attached
// controller has rumble; the subsystem is released again in that case.
#include <memory>
#include <string>

#include "engine/haptics/Haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlRumbleHaptics final : public Haptics {
 public:
  static std::unique_ptr<SdlRumbleHaptics> TryOpen(std::string& whyNot);
  ~SdlRumbleHaptics() override;
  std::string_view BackendName() const override { return "sdl-rumble"; }
  const std::string& ControllerName() const { return name_; }

 protected:
  void DoPlay(HapticPreset preset, const HapticPattern& pattern) override;
  void OnEnabledChanged(bool enabled) override;

 private:
  SdlRumbleHaptics(_SDL_GameController* controller, std::string name);
  _SDL_GameController* controller_;
  std::string name_;
};

}  // namespace engine
