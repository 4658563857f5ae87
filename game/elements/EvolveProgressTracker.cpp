/*
 * Turns accumulated evolve points into a level and a fraction by walking the step targets in
 * order. Compute derives both afresh from the two progress parts and changes nothing. The adding
 * methods and LevelPrepared first change a part, then call Recompute, which caches the level and
 * informs subscribers. SetPersistentProgress alone stores the value without doing either.
 */
#include "game/elements/EvolveProgressTracker.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

// A negative maximum becomes 0, for which Compute gives level 0 with fraction 1. Compute needs the
// members set, so it runs in the body; no event is raised.
EvolveProgressTracker::EvolveProgressTracker(std::vector<int> evolveProgressTargetPerLevel, int maxLinearLevelEvolve)
    : _persistentProgress(engine::Prefs::Main().GetFloat(PlayerPrefKeys::PersistentEarnedEvolveProgress, 0.f)),
      _evolveProgressTargetPerLevel(std::move(evolveProgressTargetPerLevel)),
      _maxLinearLevelEvolve(std::max(0, maxLinearLevelEvolve)) {
  _currentEvolveLevel = Compute().level;
  _isInitialized = true;
}

void EvolveProgressTracker::SetPersistentProgress(float value) {
  _persistentProgress = value;
  engine::Prefs::Main().SetFloat(PlayerPrefKeys::PersistentEarnedEvolveProgress, value);
}

// With targets 10 and 20, a maximum of 2 and p = 15, step 0 fails (15 >= 10) and step 1 holds (15
// < 30), giving level 1 and (15 - 10) / 20 = 0.25. At p = 30 the loop runs out and level 2 is
// returned.
EvolveProgressTracker::LevelAndFraction EvolveProgressTracker::Compute() const {
  const float p = _persistentProgress + _temporaryProgress;
  float sum = 0.f;
  for (int k = 0; k < _maxLinearLevelEvolve; ++k) {
    const float target = static_cast<float>(GenericUtilities::GetContinousData(_evolveProgressTargetPerLevel, k));
    sum += target;
    if (p < sum) {
      // A zero step cannot hold p below its sum, so target > 0 here.
      const float fraction = k == 0 ? p / target : (p - (sum - target)) / target;
      return {k, std::clamp(fraction, 0.f, 1.f)};
    }
  }
  return {_maxLinearLevelEvolve, 1.f};
}

int EvolveProgressTracker::RequestEvolveLevel() const { return Compute().level; }

void EvolveProgressTracker::Recompute(bool evolvedWhenChanged) {
  // Read before the cache is overwritten, or no change could be seen.
  const int oldLevel = _currentEvolveLevel;
  const LevelAndFraction now = Compute();
  _currentEvolveLevel = now.level;
  const bool evolved = evolvedWhenChanged ? oldLevel != now.level : oldLevel < now.level;
  OnProgressChanged.Invoke(evolved, now.level, now.fraction);
}

void EvolveProgressTracker::LevelPrepared() {
  _temporaryProgress = 0.f;
  Recompute(true);
}

void EvolveProgressTracker::AddToPersistent(float value) {
  SetPersistentProgress(_persistentProgress + value);
  Recompute(false);
}

void EvolveProgressTracker::AddToTemporary(float value) {
  _temporaryProgress += value;
  Recompute(false);
}

// Adds the same steps as Compute, so this total is the progress at which the highest level is
// reached.
int EvolveProgressTracker::GetCumulativeProgressEvolveValueUntilMaxLevel() const {
  int sum = 0;
  for (int k = 0; k < _maxLinearLevelEvolve; ++k)
    sum += GenericUtilities::GetContinousData(_evolveProgressTargetPerLevel, k);
  return sum;
}

}  // namespace game
