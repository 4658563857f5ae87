#pragma once
// Timers: delayed and repeating callbacks on game time or real (unscaled) time.
//
// A timer is owned by a component (or by nothing) and dies with it: once the owner is destroyed
// its timers are dropped without calling back. Callbacks may start or cancel timers freely.
// Timers advance in the Timers phase of the frame (after updates and tweens).
#include <cstdint>
#include <functional>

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
  bool IsRunning(TimerHandle handle) const;
  float Remaining(TimerHandle handle) const;  // seconds left in this loop; 0 when not running
  std::size_t Count() const;

  void Step(FramePhase phase) override;

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Component> owner;
    bool hasOwner;
    TimerSettings settings;
    float elapsed = 0.f;
    bool paused = false;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;
  std::uint64_t nextId_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
