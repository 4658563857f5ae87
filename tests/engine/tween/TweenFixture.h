#pragma once
// A scene with one object and quarter-second frames, for tween tests.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

namespace tween_test {

class TweenFixture : public testing_support::SceneFixture {
 protected:
  static constexpr float kStep = 0.25f;
  void Frames(int n) { Step(n, kStep); }
  float Now() const { return static_cast<float>(engine::Time::GameTime()); }
  // Records "name@time" lines, so a test can compare whole timelines.
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(Now()).substr(0, 4)); };
  }

  engine::tween::TweenSystem& system = engine::tween::TweenSystem::Of(scene);
  engine::SceneObject* object = scene.CreateObject("mover");
  engine::Transform& transform = object->transform();
  std::vector<std::string> events;
};

}  // namespace tween_test
