#pragma once
// Haptics: short vibrations for feedback, played by preset.
//
// - Play(preset) does nothing while disabled or for HapticPreset::None; otherwise the backend plays
//   the preset's pattern (PatternFor: a strength 0..1 and a duration).
// - SetEnabled is the global switch (the player's vibration setting); the backend hears every call.
// - Backends: SdlRumbleHaptics (a game controller that has rumble) and NullHaptics, which records
//   what it was asked so tests can read it. Get() returns the installed backend, a NullHaptics
//   until Install replaces it; OpenBest() picks the rumble backend when a controller offers it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset : int {
  None = -1,
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

std::string_view ToString(HapticPreset preset);

struct HapticPattern {
  float strength = 0.f;  // 0..1
  float seconds = 0.f;
  float sharpness = 0.5f;  // 0: all low-frequency motor (a thud), 1: all high-frequency (a buzz)
};
HapticPattern PatternFor(HapticPreset preset);

class Haptics {
 public:
  virtual ~Haptics() = default;

  void Play(HapticPreset preset);
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  virtual std::string_view BackendName() const = 0;

  static Haptics& Get();
  // Replaces the backend (null restores a NullHaptics); keeps the enabled switch of the old one.
  static void Install(std::unique_ptr<Haptics> backend);
  // The rumble backend when a controller with rumble is attached, otherwise a NullHaptics.
  // Logs one line saying which.
  static std::unique_ptr<Haptics> OpenBest();

 protected:
  virtual void DoPlay(HapticPreset preset, const HapticPattern& pattern) = 0;
  virtual void OnEnabledChanged(bool /*enabled*/) {}

 private:
  bool enabled_ = true;
};

// The record keeps the newest kKept presets (the older half goes when it fills), so a long headless
// run neither grows it without end nor allocates once it is full; PlayCount counts every play.
class NullHaptics final : public Haptics {
 public:
  static constexpr std::size_t kKept = 256;
  NullHaptics() { played_.reserve(kKept); }
  std::string_view BackendName() const override { return "null"; }
  HapticPreset LastPreset() const { return played_.empty() ? HapticPreset::None : played_.back(); }
  std::size_t PlayCount() const { return playCount_; }
  std::size_t CountOf(HapticPreset preset) const;  // within the kept record
  const std::vector<HapticPreset>& Played() const { return played_; }
  int SetEnabledCalls() const { return setEnabledCalls_; }
  void ClearRecord() {
    played_.clear();
    playCount_ = 0;
    setEnabledCalls_ = 0;
  }

 protected:
  void DoPlay(HapticPreset preset, const HapticPattern& pattern) override;
  void OnEnabledChanged(bool enabled) override;

 private:
  std::vector<HapticPreset> played_;
  std::size_t playCount_ = 0;
  int setEnabledCalls_ = 0;
};

}  // namespace engine
