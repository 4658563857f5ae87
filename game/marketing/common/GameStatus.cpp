/*
 * Tracks level progress and play time for the marketing layer. Each level call logs itself and
 * ends in ChangeState, which stores the state and announces it. Play time runs apart from this:
 * the constructor reads the stored total once, and OnUpdate writes back that total plus the
 * session's time. LevelPrepared has to come before the other level calls, as it alone sets the
 * current level and the session's first level.
 */
#include "game/marketing/common/GameStatus.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing {

namespace {
float Now() { return static_cast<float>(engine::Time::RealTimeSinceStart()); }
}  // namespace

const char* ToString(GameStatus::GameState state) {
  switch (state) {
    case GameStatus::GameState::Menu: return "Menu";
    case GameStatus::GameState::Gameplay: return "Gameplay";
    case GameStatus::GameState::FinishSuccess: return "FinishSuccess";
    case GameStatus::GameState::FinishFail: return "FinishFail";
    case GameStatus::GameState::Unload: return "Unload";
    case GameStatus::GameState::None: break;
  }
  return "None";
}

// The stored total is read here and not again, so later saves replace it without counting this
// session twice.
GameStatus::GameStatus() {
  SDKLog::Info("Game status created.");
  _sessionStartTime = Now();
  _previousTotalPlayTime = engine::Prefs::Main().GetFloat(TotalPlayTimeSaveKey, 0.f);
}

float GameStatus::CurrentSessionTime() const { return Now() - _sessionStartTime; }
// Counts from the engine's start, whereas CurrentSessionTime counts from this object's creation.
float GameStatus::SessionRealtimeDuration() const { return Now(); }
// Whole minutes only: 125 seconds give 2.
int GameStatus::TotalPlayTimeInMinutes() const { return static_cast<int>(std::floor(TotalPlayTime() / 60.f)); }

void GameStatus::OnUpdate() {
  const float now = Now();
  if (now - _lastPlayTimeSave < PlayTimeSaveInterval) return;
  const float total = TotalPlayTime();
  engine::Prefs::Main().SetFloat(TotalPlayTimeSaveKey, total);
  _lastPlayTimeSave = now;
  OnTotalPlayTimeChanged.Invoke(total);
  const int minutes = TotalPlayTimeInMinutes();
  // The last value starts at -1, so the first save always raises the event, with 5 if 300 seconds
  // were already stored. A jump over several minutes raises it once, with the newest value.
  if (minutes > _lastCheckedTimeInMinutes) {
    _lastCheckedTimeInMinutes = minutes;
    OnTotalPlayTimeInMinutesChanged.Invoke(minutes);
  }
}

void GameStatus::LogLevelCall(const char* what, int readableLevelIndex) const {
  SDKLog::Info(engine::Str("Level ", readableLevelIndex, " ", what, ". Session level ",
                           CurrentReadableLevelIndexForSession(), "."));
}

void GameStatus::LevelPrepared(int readableLevelIndex, const std::string& levelUniqueID, ParametersPtr parameters) {
  _currentLevelUniqueID = levelUniqueID;
  _currentReadableLevelIndex = readableLevelIndex;
  // Zero or less means not set yet. If level 7 is prepared first, it stays the base, and level 9
  // later is session level 9 - 7 + 1 = 3. This must precede the log call, which prints that
  // number.
  if (_sessionStartingReadableLevelIndex <= 0) _sessionStartingReadableLevelIndex = readableLevelIndex;
  LogLevelCall("prepared", readableLevelIndex);
  ChangeState(GameState::Menu, std::move(parameters));
}

// The index is only logged; the current level stays the one given to LevelPrepared.
void GameStatus::LevelStarted(int readableLevelIndex, const std::string&, ParametersPtr parameters) {
  LogLevelCall("started", readableLevelIndex);
  ChangeState(GameState::Gameplay, std::move(parameters));
}

void GameStatus::LevelFinished(int readableLevelIndex, const std::string&, bool success, ParametersPtr parameters) {
  LogLevelCall("finished", readableLevelIndex);
  ChangeState(success ? GameState::FinishSuccess : GameState::FinishFail, std::move(parameters));
}

void GameStatus::LevelUnloaded(int readableLevelIndex, const std::string&, ParametersPtr parameters) {
  LogLevelCall("unloaded", readableLevelIndex);
  ChangeState(GameState::Unload, std::move(parameters));
}

void GameStatus::ChangeState(GameState state, ParametersPtr parameters) {
  SDKLog::Info(engine::Str("Game state changed as ", ToString(state)));
  // Stored before the event, so a handler that asks for the current state gets the new one.
  // Handlers also run when the state is the same as before.
  _currentGameState = state;
  OnCurrentGameStateChanged.Invoke(state, std::move(parameters));
}

}  // namespace TarselGames::Marketing
