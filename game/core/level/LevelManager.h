#pragma once
// LevelManager: the sequence of levels. It maps the stored linear level index (levels passed so far)
// onto the level list, repeating the list from a skip point once it is exhausted, and creates and
// unloads the current level under its own object.
//
// Selection for index i: the test level when enabled; entry i while i < n; otherwise
// s = min(LevelSkipCountAtRepeat, n - 1) and entry s + ((i - s) mod (n - s)).
// An empty list or a negative skip count selects nothing (one error line) and no level is created.
// It is the game manager's level sequence: the stored index, the current level's ID and the stored
// high-score depth.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Template.h"
#include "game/core/GameManagerSeams.h"
#include "game/core/config/Singleton.h"
#include "game/runner/RunnerLevel.h"

namespace game {

struct LevelData {
  int ID = 0;
  engine::Template<RunnerLevel> LevelTemplate;
};

class LevelManager final : public Singleton<LevelManager>, public ILevelSequence {
 public:
  std::vector<LevelData> levelDatas;
  bool enableTestLevel = false;
  LevelData testLevel;

  engine::Event<RunnerLevel*> OnRunnerLevelCreated;
  engine::Event<RunnerLevel*> OnBeforeRunnerLevelDestroyed;

  bool IsInitialized() const { return _isInitialized; }
  const LevelData* CurrentLevelData() const { return _currentLevelData ? &*_currentLevelData : nullptr; }
  RunnerLevel* CurrentRunnerLevelInstance() const { return _currentRunnerLevelInstance.Get(); }

  int LinearLevelIndex() const override;
  void SetLinearLevelIndex(int index) override;
  int ReadableLinearLevelIndex() const { return LinearLevelIndex() + 1; }
  int ReadableLinearLevelIndexForSession() const { return LinearLevelIndex() - _sessionInitialLinearLevelIndex + 1; }
  int CurrentLevelUniqueID() const { return _currentLevelData ? _currentLevelData->ID : -1; }

  void Initialize();
  // The level data for a linear index (null when the list cannot give one).
  const LevelData* GetCurrentLevelData(int linearLevelIndex) const;
  // The entry index for a linear index with `count` levels and a skip count; -1 when there is none.
  static int SelectLevelIndex(int linearLevelIndex, int count, int skipCountAtRepeat);
  RunnerLevel* CreateLevel(int linearLevelIndex);
  void UnloadLevel();
  void HardRestart() override {}
  std::optional<int> CurrentLevelID() const override;
  int PreEndingHighscoreDepthIndex() const override;

  void OnDestroyed() override;

 private:
  bool _isInitialized = false;
  // A copy: the list may be replaced while its level is played.
  std::optional<LevelData> _currentLevelData;
  engine::Ref<RunnerLevel> _currentRunnerLevelInstance;
  int _sessionInitialLinearLevelIndex = 0;
};

}  // namespace game
