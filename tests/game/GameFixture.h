#pragma once
// GameFixture: a SceneFixture for game code. The run's preferences store opens on a fresh file in the
// temporary directory (a real store, not a stand-in), input, remote values and the live GameConfigs
// start empty, and haptics go to a recording NullHaptics. Everything is put back afterwards.
#include <memory>

#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/GameConfigs.h"
#include "tests/support/SceneFixture.h"

namespace game_testing {

class GameFixture : public testing_support::SceneFixture {
 protected:
  GameFixture() {
    engine::Input::Reset();
    engine::RemoteConfig::Main().Clear();
    game::GameConfigs::ClearInstance();
    engine::Haptics::Install(std::make_unique<engine::NullHaptics>());
    engine::Haptics::Get().SetEnabled(true);
    haptics().ClearRecord();
    engine::Prefs::Main().Open(temp.path() / "prefs.sqlite3");
    engine::InputSystem::Install(scene);
  }
  ~GameFixture() override {
    scene.DestroyAll();
    engine::Prefs::Main().Close();
    engine::RemoteConfig::Main().Clear();
    game::GameConfigs::ClearInstance();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1.f);
  }

  engine::Prefs& prefs() { return engine::Prefs::Main(); }
  engine::NullHaptics& haptics() { return static_cast<engine::NullHaptics&>(engine::Haptics::Get()); }
  void Remote(std::string_view json) { ASSERT_TRUE(engine::RemoteConfig::Main().LoadText(json)); }
};

// A GameFixture whose live GameConfigs is a fresh copy of the built-in defaults, for game code that
// reads the tuning (reading it before anything is installed is a programming error).
class TunedGameFixture : public GameFixture {
 protected:
  TunedGameFixture() { game::GameConfigs::InstallCopy(game::GameConfigs{}); }
};

// Runs a function in the Input phase after the input system (the UI's pointer answer, for example).
class InputPhaseHook final : public engine::SceneSystem {
 public:
  std::function<void()> fn;
  void Step(engine::FramePhase phase) override {
    if (phase == engine::FramePhase::Input && fn) fn();
  }
};

}  // namespace game_testing
