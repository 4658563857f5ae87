#pragma once
// The level demo (--demo-level N): plays level N as shipped, the player steered by a script that
// weaves across the road. Its enemies and turrets fire at the player, who catches and deflects with
// the sword in hand; the gates it runs through change the attackers' weapon stats.
// The deflect demo (--demo-deflect) is the first level with throwers added along both edges of the
// road, their barrels turned toward its middle, and the player running straight down the middle.
//
// The log names every gate passed (with the weapon stat it changed), enemy killed, crate broken,
// sword gained and money earned as it happens; it counts fired, caught, deflected and missed
// projectiles (missed: gone without being deflected), skill shots and sword changes, and prints the
// summary at the end of the road.
#include <memory>
#include <optional>
#include <string>

#include "content/load/LevelFile.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "game/core/level/GameplayController.h"
#include "game/runner/RunnerLevel.h"

namespace content {

struct DeflectDemoSettings {
  int levelNumber = 1;           // which level of the level list (1: the first)
  std::optional<LevelDesc> level;  // played instead of the list's level (benchmarks, tools)
  bool addThrowers = true;       // the row of throwers of the deflect demo
  bool weave = false;            // the scripted steer across the road
  float weavePeriod = 40.f;      // metres of road per full weave
  float weaveAmplitude = 0.5f;  // of the road's half width
  float targetReach = 30.f;      // metres: an enemy, crate or money roll this close ahead draws the steer
  int gunLevel = 1;              // the sword level the player starts with (1: the double shot)
  float throwerSpacing = 11.f;   // metres between throwers along each edge
  float throwerRate = 1.6f;      // shots per second
  float firstThrower = 22.f;     // metres from the start of the road
  bool quitAtEnd = false;        // ask the app to stop a moment after the end of the road
};

struct DeflectTally {
  long long fired = 0, caught = 0, deflected = 0, missed = 0, skillShots = 0, swordChanges = 0;
  long long gatesPassed = 0, statsChanged = 0, enemiesKilled = 0, cratesBroken = 0, swordsGained = 0;
  long long moneyEarned = 0;
  std::string Summary() const;
};

class DemoChaseView;

// Has the gameplay controller prepare the level on its first frame (once every object of the scene
// exists), starts the run as the game would and keeps the tally.
class DeflectDemoFlow final : public engine::Component {
 public:
  game::GameplayController* gameplay = nullptr;
  engine::Ref<game::RunnerLevel> level;  // the level the controller prepared
  DemoChaseView* view = nullptr;
  DeflectDemoSettings settings;

  const DeflectTally& Tally() const { return *_tally; }
  // Shared with the watches on the projectiles, which may outlive the flow when a scene goes.
  const std::shared_ptr<DeflectTally>& SharedTally() const { return _tally; }
  bool IsFinished() const { return _finished; }

  void Start() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  void WatchLevelEvents(game::RunnerLevel& level);
  void WatchAttackerShots(game::RunnerLevel& level);
  void Weave();

  std::shared_ptr<DeflectTally> _tally = std::make_shared<DeflectTally>();
  bool _finished = false;
  std::optional<float> _storedEvolveProgress;
  engine::SubscriptionBag _subscriptions;
  std::string _swordLine;  // reused for the sword log line: a sword change allocates nothing
};

// Builds the demo into `scene` (its own build scope). Null, after logging why, when no level loads
// or the level number names no level of the list.
DeflectDemoFlow* BuildDeflectDemo(engine::Scene& scene, const DeflectDemoSettings& settings = {});

}  // namespace content
