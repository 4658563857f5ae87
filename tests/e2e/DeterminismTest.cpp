// Two headless runs with one seed and one input script play the same game, frame for frame: the
// same objects in the same places and the same events in the same frames. Run over the main scene
// (loading, menu, a tap into the level) and over a level with a runner steered by scripted drags.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/MainScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/app/Options.h"
#include "engine/core/Random.h"
#include "engine/app/Platform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/GameConfigs.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr std::uint64_t kSeed = 20261223;

struct Scenario {
  const char* name;
  content::LaunchSettings settings;
  int frames;
  std::function<void(engine::ScriptedInput&)> script;
};

// One line per frame: every object depth first (name, world position, active flag), then every log
// line the frame wrote (state changes, level events, warnings).
using Trace = std::vector<std::string>;

void Describe(const engine::SceneObject& o, std::string& out) {
  const engine::vec3 p = o.transform().Position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.4f %.4f %.4f%s)", p.x, p.y, p.z, o.ActiveInHierarchy() ? "" : " off");
  out += o.Name();
  out += buf;
  o.transform().ForEachChild([&out](engine::Transform* c) { Describe(c->sceneObject(), out); });
}

class Determinism : public game_testing::GameFixture {
 protected:
  Trace Run(const Scenario& s, const std::string& prefsFile) {
    engine::Time::Reset();
    engine::Random::Global().Seed(kSeed);
    engine::Input::Reset();
    engine::RemoteConfig::Main().Clear();
    game::GameConfigs::ClearInstance();
    engine::Prefs::Main().Open(temp.path() / prefsFile);  // each run starts from a fresh save
    engine::AudioDevice::Open(engine::AudioMode::Silent);  // as the app does before its scene: once, first
    Trace trace;
    {
      engine::HeadlessPlatform platform;  // each run meets a fresh device (cursor, screen awake)
      engine::Platform::Install(&platform);
      engine::Scene run;
      run.MakeCurrent();
      engine::InputSystem::Install(run);
      if (s.script) s.script(*engine::InputSystem::Install(run)->AddSource(std::make_unique<engine::ScriptedInput>()));
      engine::AppOptions options;
      options.mode = engine::RunMode::Headless;
      options.seed = kSeed;
      EXPECT_TRUE(content::BuildMainScene(run, options, s.settings));
      std::size_t logSeen = log.Lines().size();
      for (int f = 1; f <= s.frames; ++f) {
        run.Step(1.f / 60.f);
        std::string line = "frame " + std::to_string(f) + ": ";
        for (engine::SceneObject* root : run.RootObjects()) Describe(*root, line);
        for (; logSeen < log.Lines().size(); ++logSeen) line += " | " + log.Lines()[logSeen].text;
        trace.push_back(std::move(line));
      }
      run.DestroyAll();
    }
    scene.MakeCurrent();
    return trace;
  }
};

TEST_F(Determinism, TwoRunsWithOneSeedAndOneScriptGiveTheSameFrames) {
  content::LaunchSettings mainScene;
  mainScene.scriptTaps = {{150}};
  content::LaunchSettings road;
  road.demoRoad = true;
  const Scenario scenarios[] = {
      {"main scene: loading, menu, a tap into the level", mainScene, 420, nullptr},
      {"a level with a runner steered by drags", road, 600,
       [](engine::ScriptedInput& in) {
         in.Drag(40, {270.f, 700.f}, {100.f, 700.f}, 30)
             .Drag(160, {100.f, 700.f}, {480.f, 690.f}, 45)
             .Drag(320, {480.f, 690.f}, {250.f, 720.f}, 20)
             .Drag(450, {250.f, 720.f}, {400.f, 700.f}, 60);
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const Trace first = Run(s, std::string(s.name).substr(0, 4) + "-1.sqlite3");
    const Trace second = Run(s, std::string(s.name).substr(0, 4) + "-2.sqlite3");
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t f = 0; f < first.size(); ++f)
      ASSERT_EQ(first[f], second[f]) << "the runs part at frame " << f + 1;
    // The trace saw the game move: it is not the same frame over and over.
    EXPECT_NE(first.front().substr(first.front().find(':')), first.back().substr(first.back().find(':')));
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
