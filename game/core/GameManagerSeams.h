#pragma once
// The game manager's links to systems that come later in the build: the gameplay controller, the
// level sequence and the marketing layer. Each is the smallest interface the game manager calls;
// the real systems implement it (or the scene hands the manager an adapter), and until then the
// defaults below keep the game flow whole:
// - no gameplay controller: preparing a level only runs its post-creation step (the level report);
// - no level manager: StoredLevelSequence reads and writes the stored level index directly and has
//   no level data (the level id reads "-1");
// - the marketing layer: MarketingLayerReports hands each report to the scene's marketing manager
//   (TarselGames::Marketing::MarketingManager); a scene without one reports nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace game {

// What the game manager asks of the per-level gameplay controller.
class IGameplayController {
 public:
  virtual ~IGameplayController() = default;
  virtual void Initialize() = 0;
  // Builds the level; calls postLevelCreate once the level exists and holds its weapon stats.
  virtual void PrepareGameplay(int linearLevelIndex, std::function<void()> postLevelCreate) = 0;
  virtual void StartGameplay() = 0;
  virtual void UnloadGameplay() = 0;
  // The upgrades controller's remote binding (the controller owns the upgrades).
  virtual void ApplyUpgradesRemoteConfig() = 0;
  // Raised when the level ends, with whether the player reached the end of the roads.
  engine::Event<bool> OnGameplayFinished;
};

// What the game manager reads of the level sequence and the high-score tracker.
class ILevelSequence {
 public:
  virtual ~ILevelSequence() = default;
  virtual int LinearLevelIndex() const = 0;
  virtual void SetLinearLevelIndex(int index) = 0;
  // The current level data's ID; empty when there is no current level.
  virtual std::optional<int> CurrentLevelID() const = 0;
  virtual int PreEndingHighscoreDepthIndex() const = 0;
  virtual void HardRestart() = 0;
};

// The stored level index without level data.
class StoredLevelSequence final : public ILevelSequence {
 public:
  int LinearLevelIndex() const override;
  void SetLinearLevelIndex(int index) override;
  std::optional<int> CurrentLevelID() const override { return std::nullopt; }
  int PreEndingHighscoreDepthIndex() const override;
  void HardRestart() override {}
};

// The game manager's reports to the marketing layer: game status milestones and transactions.
class IMarketingReports {
 public:
  virtual ~IMarketingReports() = default;
  virtual void Initialize() = 0;
  virtual void LevelPrepared(int readableLevel, const std::string& levelUniqueId) = 0;
  virtual void LevelStarted(int readableLevel, const std::string& levelUniqueId) = 0;
  // Parameters: one integer, "PreEndingBlockReadableIndex".
  virtual void LevelFinished(int readableLevel, const std::string& levelUniqueId, bool success,
                             int preEndingBlockReadableIndex) = 0;
  virtual void LevelUnloaded(int readableLevel, const std::string& levelUniqueId) = 0;
  virtual void Transaction(std::string_view currency, long long amount, long long finalAmount,
                           std::string_view source) = 0;
};

// The reports as the marketing layer's calls: MarketingManager::Initialize, the game status's four
// level calls (the finish bag holds the int "PreEndingBlockReadableIndex") and the analytics
// manager's Transaction.
class MarketingLayerReports final : public IMarketingReports {
 public:
  void Initialize() override;
  void LevelPrepared(int readableLevel, const std::string& levelUniqueId) override;
  void LevelStarted(int readableLevel, const std::string& levelUniqueId) override;
  void LevelFinished(int readableLevel, const std::string& levelUniqueId, bool success,
                     int preEndingBlockReadableIndex) override;
  void LevelUnloaded(int readableLevel, const std::string& levelUniqueId) override;
  void Transaction(std::string_view currency, long long amount, long long finalAmount,
                   std::string_view source) override;
};

}  // namespace game
