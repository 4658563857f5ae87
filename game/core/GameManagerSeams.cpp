#include "game/core/GameManagerSeams.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {

int StoredLevelSequence::LinearLevelIndex() const {
  // Reads the store on each call; 0 is the answer when the key has never been written.
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::LinearLevelIndex, 0);
}

void StoredLevelSequence::SetLinearLevelIndex(int index) {
  auto& prefs = engine::Prefs::Main();
  // A failed write is only logged. The caller gets no result, and the next LinearLevelIndex() asks
  // the store again rather than returning the index passed here.
  if (!prefs.SetInt(PlayerPrefKeys::LinearLevelIndex, index))
    engine::LogError(engine::Str("the level index could not be stored: ", prefs.LastError()));
}

// Goes through the tracker's static accessor, so no tracker object is needed.
int StoredLevelSequence::PreEndingHighscoreDepthIndex() const { return HighScoreTracker::StoredDepthIndex(); }

void LoggingMarketingReports::Initialize() { engine::LogDebug("marketing: initialised (log only)"); }

void LoggingMarketingReports::LevelPrepared(int level, const std::string& id) {
  engine::LogDebug(engine::Str("marketing: level prepared ", level, " (id ", id, ")"));
}

void LoggingMarketingReports::LevelStarted(int level, const std::string& id) {
  engine::LogDebug(engine::Str("marketing: level started ", level, " (id ", id, ")"));
}

void LoggingMarketingReports::LevelFinished(int level, const std::string& id, bool success, int blockIndex) {
  engine::LogDebug(engine::Str("marketing: level finished ", level, " (id ", id, "), success ", success,
                               ", PreEndingBlockReadableIndex ", blockIndex));
}

void LoggingMarketingReports::LevelUnloaded(int level, const std::string& id) {
  engine::LogDebug(engine::Str("marketing: level unloaded ", level, " (id ", id, ")"));
}

void LoggingMarketingReports::Transaction(std::string_view currency, long long amount, long long finalAmount,
                                          std::string_view source) {
  engine::LogDebug(engine::Str("marketing: transaction ", currency, " ", amount, " -> ", finalAmount, " from ", source));
}

}  // namespace game
