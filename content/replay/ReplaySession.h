#pragma once
// ReplaySession: records a run into a Replay, or plays one back and checks it, frame for frame.
//
// - StateHash: the state a player could see differ, as one number: every active object's place,
//   turn and size, in scene order. Two runs that agree on it every 60 frames played alike.
// - ReplayRecorder: an input source fed after every other one; it keeps each event as it is queued
//   (from SDL, the bot, a script) with its frame, each frame's step, and the state hash at the
//   start of every 60th frame.
// - ReplayPlayer: the only input source of a replayed run (the device's own input is ignored); it
//   queues the recorded events in their frames, gives the App each frame's recorded step and, when
//   verifying, compares the state hashes and stops the run at the first that differs.
#include <cstdint>
#include <string>

#include "content/replay/ReplayFile.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace content::replay {

std::uint64_t StateHash(const engine::Scene& scene);

class ReplayRecorder final : public engine::InputSource {
 public:
  ReplayRecorder(engine::Scene& scene, Replay header);
  ~ReplayRecorder() override;
  void Feed(long long frame) override;
  // The recording so far (frames counted up to the last fed).
  const Replay& Recording() const { return replay_; }

 private:
  engine::Scene& scene_;
  Replay replay_;
  std::vector<engine::InputEvent> pending_;  // queued since the last Feed
};

class ReplayPlayer final : public engine::InputSource {
 public:
  ReplayPlayer(const engine::Scene& scene, const Replay& replay, bool verify);
  ~ReplayPlayer() override;
  void Feed(long long frame) override;
  // The step of the next frame (the App calls it once per frame, before the frame runs).
  float NextStep();

  bool Diverged() const { return firstDifference_ > 0; }
  long long FirstDifferentFrame() const { return firstDifference_; }
  std::size_t ChecksMatched() const { return matched_; }

 private:
  const engine::Scene& scene_;
  const Replay& replay_;
  bool verify_ = false;
  std::size_t nextEvent_ = 0, nextCheck_ = 0, nextStep_ = 0;
  long long stepFrame_ = 0;
  float step_ = 1.f / 60.f;
  long long firstDifference_ = 0;
  std::size_t matched_ = 0;
};

}  // namespace content::replay
