/*
 * Routes haptic requests through one process-wide backend: Play drops disabled and None requests,
 * looks up the preset's pattern and hands both to the backend's DoPlay. The backend lives in a
 * function-local static that starts as a NullHaptics and that Install swaps. OpenBest only returns
 * a candidate; it takes effect once passed to Install.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/haptics/SdlRumbleHaptics.h"

namespace engine {
namespace {
// Built on first use, so a call during another file's static initialization still finds a backend.
std::unique_ptr<Haptics>& Installed() {
  static std::unique_ptr<Haptics> backend = std::make_unique<NullHaptics>();
  return backend;
}
}  // namespace

std::string_view ToString(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::None: return "None";
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "?";
}

HapticPattern PatternFor(HapticPreset preset) {
  // Phones' patterns rendered on two rumble motors: notifications last longer than impacts, rigid
  // ones lean on the high-frequency motor, soft ones on the low.
  switch (preset) {
    case HapticPreset::Selection: return {0.25f, 0.02f, 0.8f};
    case HapticPreset::Success: return {0.6f, 0.12f, 0.6f};
    case HapticPreset::Warning: return {0.75f, 0.16f, 0.5f};
    case HapticPreset::Failure: return {0.9f, 0.22f, 0.3f};
    case HapticPreset::LightImpact: return {0.35f, 0.04f, 0.5f};
    case HapticPreset::MediumImpact: return {0.6f, 0.05f, 0.5f};
    case HapticPreset::HeavyImpact: return {1.0f, 0.07f, 0.4f};
    case HapticPreset::RigidImpact: return {0.8f, 0.03f, 1.0f};
    case HapticPreset::SoftImpact: return {0.5f, 0.08f, 0.0f};
    case HapticPreset::None: break;
  }
  return {};
}

void Haptics::Play(HapticPreset preset) {
  if (!enabled_ || preset == HapticPreset::None) return;
  const HapticPattern pattern = PatternFor(preset);
  // A value outside the enum falls through PatternFor's switch to the default pattern, whose 0
  // seconds marks it as unknown here.
  if (pattern.seconds <= 0.f) {
    LogWarning(Str("haptics: unknown preset ", static_cast<int>(preset), " ignored"));
    return;
  }
  DoPlay(preset, pattern);
}

// The flag changes before the hook runs, and the hook runs even when the value stays the same.
void Haptics::SetEnabled(bool enabled) {
  enabled_ = enabled;
  OnEnabledChanged(enabled);
}

Haptics& Haptics::Get() { return *Installed(); }

// The switch is read first because the assignment destroys the old backend, and with it references
// obtained earlier from Get. It is then written straight to the field, so the new backend gets no
// OnEnabledChanged call.
void Haptics::Install(std::unique_ptr<Haptics> backend) {
  const bool enabled = Installed()->IsEnabled();
  Installed() = backend ? std::move(backend) : std::make_unique<NullHaptics>();
  Installed()->enabled_ = enabled;
}

std::unique_ptr<Haptics> Haptics::OpenBest() {
  std::string whyNot;
  if (auto rumble = SdlRumbleHaptics::TryOpen(whyNot)) {
    LogInfo(Str("haptics: rumble on '", rumble->ControllerName(), "'"));
    return rumble;
  }
  LogInfo(Str("haptics: none (", whyNot, ")"));
  return std::make_unique<NullHaptics>();
}

std::size_t NullHaptics::CountOf(HapticPreset preset) const {
  return static_cast<std::size_t>(std::count(played_.begin(), played_.end(), preset));
}

void NullHaptics::DoPlay(HapticPreset preset, const HapticPattern& /*pattern*/) {
  // At 256 entries the oldest 128 go, and the push below leaves 129; CountOf therefore can return
  // less than the number of plays.
  if (played_.size() == kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
  played_.push_back(preset);
  ++playCount_;
}

void NullHaptics::OnEnabledChanged(bool /*enabled*/) { ++setEnabledCalls_; }

}  // namespace engine
