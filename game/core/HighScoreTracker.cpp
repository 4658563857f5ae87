/*
 * Keeps one depth index in the preferences store and, when asked, spawns a sign at that row of a
 * level. Reads go to the store each time, so the class holds no copy that could go stale.
 */
#include "game/core/HighScoreTracker.h"

#include "engine/prefs/Prefs.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/runner/RunnerLevel.h"

namespace game {

int HighScoreTracker::StoredDepthIndex() {
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::PreEndingHighscoreDepthIndex, -1);
}

void HighScoreTracker::SetPreEndingHighscoreDepthIndex(int depthIndex) {
  engine::Prefs::Main().SetInt(PlayerPrefKeys::PreEndingHighscoreDepthIndex, depthIndex);
}

bool HighScoreTracker::HasRecordedAnyHighScore() const {
  return engine::Prefs::Main().HasKey(PlayerPrefKeys::PreEndingHighscoreDepthIndex);
}

void HighScoreTracker::TryUpdateHighScore(int depthIndex) {
  // Strictly greater, so repeating a depth writes nothing; with nothing stored the index reads -1
  // and row 0 already counts as a record.
  if (depthIndex > PreEndingHighscoreDepthIndex()) SetPreEndingHighscoreDepthIndex(depthIndex);
}

void HighScoreTracker::ClearHighScore() { engine::Prefs::Main().DeleteKey(PlayerPrefKeys::PreEndingHighscoreDepthIndex); }

engine::SceneObject* HighScoreTracker::TryCreateHighScoreSign(RunnerLevel* level) {
  // An unset std::function throws when called, so depthPosition is tested before its use below.
  if (!level || !HasRecordedAnyHighScore() || !depthPosition) return nullptr;
  const std::optional<engine::vec3> position = depthPosition(*level, PreEndingHighscoreDepthIndex());
  if (!position) return nullptr;
  engine::SceneObject* sign =
      engine::Spawn(highScoreSignTemplate, &level->sceneObject(), *position, engine::Identity());
  if (sign) sign->transform().SetLocalScale(engine::vec3(1.f));
  return sign;
}

}  // namespace game
