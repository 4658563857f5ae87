#pragma once
// EvolveProgressTracker: the main gun's evolve level, from stored progress (Evolve purchases, kept in
// the preferences store under "PersistentEarnedEvolveProgress") plus temporary progress (army crates
// broken in the current level, dropped when the next level is prepared).
//
// Level and fraction from p = persistent + temporary, with T[k] the per-step targets read as
// continuous data (past the end of the table the last step keeps repeating its growth):
// the level is the first k < MaxLinearEvolveLevelIndex with p < T[0] + ... + T[k], its fraction
// (p - (S - T[k])) / T[k] clamped to 0..1; past every threshold the level is the highest, fraction 1.
//
// OnProgressChanged(evolved, level, fraction) is raised after every change: for additions evolved
// means the level went up; for LevelPrepared it means the level changed at all (dropping the
// temporary part can lower it). RequestEvolveLevel only computes.
//
// The stored value is cached from construction on: a store that refuses the write keeps the progress
// for this run (the store logs why).
#include <vector>

#include "engine/core/Event.h"

namespace game {

class EvolveProgressTracker {
 public:
  EvolveProgressTracker(std::vector<int> evolveProgressTargetPerLevel, int maxLinearLevelEvolve);

  float TemporaryProgress() const { return _temporaryProgress; }
  float PersistentProgress() const { return _persistentProgress; }
  void SetPersistentProgress(float value);
  bool IsInitialized() const { return _isInitialized; }
  int MaxLinearEvolveLevelIndex() const { return _maxLinearLevelEvolve; }
  int CurrentEvolveLevel() const { return _currentEvolveLevel; }

  int RequestEvolveLevel() const;
  void LevelPrepared();
  void AddToPersistent(float value);
  void AddToTemporary(float value);
  int GetCumulativeProgressEvolveValueUntilMaxLevel() const;

  struct LevelAndFraction {
    int level = 0;
    float fraction = 0.f;
  };
  LevelAndFraction Compute() const;

  engine::Event<bool, int, float> OnProgressChanged;  // (evolved, evolveLevel, evolveProgress01)

 private:
  void Recompute(bool evolvedWhenChanged);

  float _temporaryProgress = 0.f;
  float _persistentProgress = 0.f;
  bool _isInitialized = false;
  std::vector<int> _evolveProgressTargetPerLevel;
  int _currentEvolveLevel = 0;
  int _maxLinearLevelEvolve = 0;
};

}  // namespace game
