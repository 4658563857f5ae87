#pragma once
// TimerExtensions::AttachTimer: a timer owned by a component, so it dies with it (no call back after
// the owner is destroyed). Parameters pass through to engine::Timers unchanged.
#include <functional>

#include "engine/timer/Timers.h"

namespace game {

class TimerExtensions {
 public:
  static engine::TimerHandle AttachTimer(engine::Component& owner, float duration, std::function<void()> onComplete,
                                         std::function<void(float)> onUpdate = {}, bool isLooped = false,
                                         bool useRealTime = false) {
    engine::TimerSettings settings;
    settings.duration = duration;
    settings.looped = isLooped;
    settings.clock = useRealTime ? engine::TimerClock::Real : engine::TimerClock::Game;
    settings.onUpdate = std::move(onUpdate);
    settings.onComplete = std::move(onComplete);
    return engine::Timers::Of(owner.scene()).Start(&owner, std::move(settings));
  }
};

}  // namespace game
