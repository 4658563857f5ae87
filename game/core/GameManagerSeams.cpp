/*
 * Carries the game manager's level and marketing calls to the stored preferences, the high-score
 * tracker and the marketing manager. StoredLevelSequence keeps no copy of the index: each read and
 * write goes to Prefs::Main. MarketingLayerReports asks for the game status or the analytics anew
 * for each report, and drops the report when it gets null.
 */
#include "game/core/GameManagerSeams.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/marketing/MarketingManager.h"

namespace game {

int StoredLevelSequence::LinearLevelIndex() const {
  // A save without the key starts at index 0.
  return engine::Prefs::Main().GetInt(PlayerPrefKeys::LinearLevelIndex, 0);
}

void StoredLevelSequence::SetLinearLevelIndex(int index) {
  auto& prefs = engine::Prefs::Main();
  // A failed write is logged and not returned, so the caller carries on.
  if (!prefs.SetInt(PlayerPrefKeys::LinearLevelIndex, index))
    engine::LogError(engine::Str("the level index could not be stored: ", prefs.LastError()));
}

int StoredLevelSequence::PreEndingHighscoreDepthIndex() const { return HighScoreTracker::StoredDepthIndex(); }

using TarselGames::Marketing::MarketingManager;
using TarselGames::Marketing::Parameters;

void MarketingLayerReports::Initialize() { MarketingManager::Initialize(); }

void MarketingLayerReports::LevelPrepared(int level, const std::string& id) {
  if (auto* status = MarketingManager::GetGameStatus()) status->LevelPrepared(level, id);
}

void MarketingLayerReports::LevelStarted(int level, const std::string& id) {
  if (auto* status = MarketingManager::GetGameStatus()) status->LevelStarted(level, id);
}

void MarketingLayerReports::LevelFinished(int level, const std::string& id, bool success, int blockIndex) {
  if (auto* status = MarketingManager::GetGameStatus()) {
    // A fresh bag for each report, made only when there is a status to receive it.
    auto parameters = Parameters::New();
    parameters->Set("PreEndingBlockReadableIndex", blockIndex);
    status->LevelFinished(level, id, success, parameters);
  }
}

void MarketingLayerReports::LevelUnloaded(int level, const std::string& id) {
  if (auto* status = MarketingManager::GetGameStatus()) status->LevelUnloaded(level, id);
}

void MarketingLayerReports::Transaction(std::string_view currency, long long amount, long long finalAmount,
                                        std::string_view source) {
  // The views are copied into strings of their own for the call.
  if (auto* analytics = MarketingManager::Analytics())
    analytics->Transaction(std::string(currency), amount, finalAmount, std::string(source));
}

}  // namespace game
