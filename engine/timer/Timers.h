#pragma once
// Timers: delayed and repeating callbacks on game time or real (unscaled) time.
//
// A timer is owned by a component (or by nothing) and dies with it: once the owner is destroyed
// its timers are dropped without calling back. Callbacks may start or cancel timers freely.
// Timers advance in the Timers phase of the frame (after updates and tweens).
//
// - A timer started before the Timers phase of a frame counts that frame's step; one started by a
//   timer callback during the step begins counting from the next frame.
// - onUpdate runs every frame the timer advances, before onComplete; a looped timer calls
//   onComplete once per finished loop (several in one frame when the step is longer than a loop,
//   but at most once per frame when the duration is 0 or less, and at most 10000 times).
// - Game timers do not advance while the time scale is 0 (nothing is called, not even for a
//   timer of no length); Real timers always do.
// - A timer whose owner is destroyed (or is being destroyed) is dropped without any callback.
// - Handles are never reused: an old handle stays harmless (Cancel false, IsRunning false).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

struct TimerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class TimerClock { Game, Real };

struct TimerSettings {
  float duration = 0.f;      // seconds until completion (each loop when looped)
  bool looped = false;       // completes every `duration` until cancelled
  TimerClock clock = TimerClock::Game;
  std::function<void(float elapsed)> onUpdate;  // each frame while running, with seconds elapsed in this loop
  std::function<void()> onComplete;
};

class Timers final : public SceneSystem {
 public:
  // The timers of the current scene (added to it on first use).
  static Timers& Of(Scene& scene);
  static Timers& Current();

  TimerHandle Start(Component* owner, TimerSettings settings);
  TimerHandle After(Component* owner, float seconds, std::function<void()> onComplete,
                    TimerClock clock = TimerClock::Game);
  TimerHandle Every(Component* owner, float seconds, std::function<void()> onTick,
                    TimerClock clock = TimerClock::Game);
  bool Cancel(TimerHandle handle);  // false when it already finished or never existed
  void CancelAll(Component* owner);
  void Pause(TimerHandle handle);
  void Resume(TimerHandle handle);
  bool IsRunning(TimerHandle handle) const;  // started, not finished, cancelled nor paused
  bool IsPaused(TimerHandle handle) const;
  float Remaining(TimerHandle handle) const;  // seconds left in this loop (paused too); 0 when finished
  std::size_t Count() const;  // timers not finished nor cancelled

  void Step(FramePhase phase) override;

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    bool hasOwner = false;
    TimerSettings settings;
    double elapsed = 0.0;  // double: a looped timer may run for hours of frames
    bool paused = false;
    bool cancelled = false;
  };
  Entry* Find(TimerHandle handle);
  const Entry* Find(TimerHandle handle) const;
  // Runs one timer for one frame; false when it is finished.
  bool Advance(Entry& entry);

  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;  // started while stepping; joins entries_ after the step
  std::uint64_t nextId_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
