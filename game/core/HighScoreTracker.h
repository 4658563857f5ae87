#pragma once
// HighScoreTracker: remembers the deepest pre-ending row reached since the last full completion
// (stored, -1 when none) and marks it with a sign on the next level.
#include <functional>
#include <optional>

#include "engine/core/MathUtil.h"
#include "engine/scene/Template.h"

namespace game {

class RunnerLevel;

class HighScoreTracker final : public engine::Component {
 public:
  engine::ObjectTemplate highScoreSignTemplate;
  // World position of a depth row on a level's pre-ending road; none when the level has none.
  std::function<std::optional<engine::vec3>(RunnerLevel& level, int depthIndex)> depthPosition;

  bool IsInitialized() const { return _isInitialized; }
  int PreEndingHighscoreDepthIndex() const { return StoredDepthIndex(); }
  // The stored depth (-1 when none), as the level sequence reports it.
  static int StoredDepthIndex();
  void SetPreEndingHighscoreDepthIndex(int depthIndex);
  bool HasRecordedAnyHighScore() const;

  void Initialize() { _isInitialized = true; }
  void TryUpdateHighScore(int depthIndex);
  void ClearHighScore();
  // Creates the sign on `level` (normally the current one); null when there is no high score or place.
  engine::SceneObject* TryCreateHighScoreSign(RunnerLevel* level);

 private:
  bool _isInitialized = false;
};

}  // namespace game
