#pragma once
// GameStatus: the marketing layer's view of the game's progress, fed by the game's four level calls.
//
// - The prepared level's number and identifier, the session's first level (so "session level" 1 is
//   the first level played since start-up), and the layer's own GameState, announced with the
//   caller's bag on every change.
// - Play time: what was stored before this session plus this session's real time. OnUpdate (each
//   frame) stores it under "TotalPlayTime" at most once per PlayTimeSaveInterval of real time and
//   raises the minutes event when the whole minutes grow (the first save raises 0).
#include <string>

#include "engine/core/Event.h"
#include "game/marketing/common/Parameters.h"

namespace TarselGames::Marketing {

class GameStatus {
 public:
  enum class GameState : int { None = 0, Menu = 1, Gameplay = 2, FinishSuccess = 3, FinishFail = 4, Unload = 5 };
  static constexpr const char* TotalPlayTimeSaveKey = "TotalPlayTime";
  static constexpr float PlayTimeSaveInterval = 1.f;

  GameStatus();

  void LevelPrepared(int readableLevelIndex, const std::string& levelUniqueID, ParametersPtr parameters = {});
  void LevelStarted(int readableLevelIndex, const std::string& levelUniqueID, ParametersPtr parameters = {});
  void LevelFinished(int readableLevelIndex, const std::string& levelUniqueID, bool success,
                     ParametersPtr parameters = {});
  void LevelUnloaded(int readableLevelIndex, const std::string& levelUniqueID, ParametersPtr parameters = {});
  void OnUpdate();

  GameState CurrentGameState() const { return _currentGameState; }
  int CurrentReadableLevelIndex() const { return _currentReadableLevelIndex; }
  const std::string& CurrentLevelUniqueID() const { return _currentLevelUniqueID; }
  float PreviousTotalPlayTime() const { return _previousTotalPlayTime; }
  int CurrentReadableLevelIndexForSession() const {
    return _currentReadableLevelIndex - _sessionStartingReadableLevelIndex + 1;
  }
  float CurrentSessionTime() const;
  float SessionRealtimeDuration() const;
  float TotalPlayTime() const { return _previousTotalPlayTime + CurrentSessionTime(); }
  int TotalPlayTimeInMinutes() const;

  engine::Event<float> OnTotalPlayTimeChanged;
  engine::Event<int> OnTotalPlayTimeInMinutesChanged;
  engine::Event<GameState, ParametersPtr> OnCurrentGameStateChanged;

 private:
  void LogLevelCall(const char* what, int readableLevelIndex) const;
  void ChangeState(GameState state, ParametersPtr parameters);

  GameState _currentGameState = GameState::None;
  int _currentReadableLevelIndex = 0;
  std::string _currentLevelUniqueID;
  float _previousTotalPlayTime = 0.f;
  int _sessionStartingReadableLevelIndex = 0;
  float _sessionStartTime = 0.f;
  int _lastCheckedTimeInMinutes = -1;
  float _lastPlayTimeSave = 0.f;
};

const char* ToString(GameStatus::GameState state);

}  // namespace TarselGames::Marketing
