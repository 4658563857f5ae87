/*
 * Turns a stored, ever-growing level index into an entry of a finite list and keeps at most one
 * spawned level at a time. Creating a level first unloads the previous one, then selects, copies
 * the data, spawns and announces; a failed selection or spawn therefore leaves no current level.
 */
#include "game/core/level/LevelManager.h"

#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/config/PlayerPrefKeys.h"

namespace game {

int LevelManager::LinearLevelIndex() const {
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::LinearLevelIndex, 0);
}

void LevelManager::SetLinearLevelIndex(int index) {
  auto& prefs = engine::Prefs::Main();
  if (!prefs.SetInt(PlayerPrefKeys::LinearLevelIndex, index))
    engine::LogError(engine::Str("the level index could not be stored: ", prefs.LastError()));
}

std::optional<int> LevelManager::CurrentLevelID() const {
  if (!_currentLevelData) return std::nullopt;
  return _currentLevelData->ID;
}

int LevelManager::PreEndingHighscoreDepthIndex() const { return HighScoreTracker::StoredDepthIndex(); }

void LevelManager::Initialize() {
  // Baseline for the session count: with 7 stored here and 9 stored later, the readable session
  // index is 9 - 7 + 1 = 3.
  _sessionInitialLinearLevelIndex = LinearLevelIndex();
  _isInitialized = true;
}

int LevelManager::SelectLevelIndex(int i, int n, int skip) {
  if (n <= 0 || skip < 0 || i < 0) return -1;
  if (i < n) return i;
  // The clamp keeps the period at least 1, so the modulo never divides by zero; a larger skip just
  // repeats the last level.
  const int s = std::min(skip, n - 1);
  const int period = n - s;
  // With n = 10 and skip = 3, index 10 gives 3 + 7 % 7 = 3 and index 12 gives 5.
  return s + (i - s) % period;
}

const LevelData* LevelManager::GetCurrentLevelData(int linearLevelIndex) const {
  if (enableTestLevel) return &testLevel;
  const int skip = GameConfigs::Instance().LevelSkipCountAtRepeat;
  const int index = SelectLevelIndex(linearLevelIndex, static_cast<int>(levelDatas.size()), skip);
  if (index < 0) {
    engine::LogError(engine::Str("LevelManager: no level for index ", linearLevelIndex, " (", levelDatas.size(),
                                 " levels, skip count ", skip, ")"));
    return nullptr;
  }
  return &levelDatas[static_cast<std::size_t>(index)];
}

RunnerLevel* LevelManager::CreateLevel(int linearLevelIndex) {
  UnloadLevel();
  const LevelData* data = GetCurrentLevelData(linearLevelIndex);
  if (!data) return nullptr;
  _currentLevelData = *data;
  RunnerLevel* level = engine::Spawn(data->LevelTemplate, &sceneObject(), engine::vec3(0.f), engine::Identity());
  if (!level) {
    _currentLevelData.reset();
    return nullptr;
  }
  level->transform().SetLocalScale(engine::vec3(1.f));
  level->Initialize();
  // Set before the event, so listeners can already reach the initialized level through this
  // manager.
  _currentRunnerLevelInstance = level;
  OnRunnerLevelCreated.Invoke(level);
  return level;
}

void LevelManager::UnloadLevel() {
  RunnerLevel* level = _currentRunnerLevelInstance.Get();
  if (!level) {
    _currentLevelData.reset();
    return;
  }
  // Raised while the level and its data are still current, so listeners can read both.
  OnBeforeRunnerLevelDestroyed.Invoke(level);
  scene().Destroy(&level->sceneObject());
  _currentLevelData.reset();
  _currentRunnerLevelInstance.Reset();
}

void LevelManager::OnDestroyed() {
  OnRunnerLevelCreated.Clear();
  OnBeforeRunnerLevelDestroyed.Clear();
}

}  // namespace game
