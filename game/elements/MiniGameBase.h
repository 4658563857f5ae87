#pragma once
// MiniGameBase: a mini game played on a stretch of road. Items that ride its conveyor belt into
// its consume station give it experience; its entry gate shows the level reached.
//
// - Initialize(): level 1, the gate reads "Level - 1" over an empty bar, the station (and its belt)
//   starts and its consumed items are heard; then OnInitialize().
// - Prepare(affectedStart, areaStart, areaEnd): the runner is affected from affectedStart to
//   areaStart, where the play area begins; the belt spans that run-up.
// - A consumed item adds its ValueAsInt as experience, then OnItemCollected(item). Experience past
//   the maximum level is ignored; at it the gate reads "MAX".
// - HideEntryGate() fades the gate out and destroys it; nothing reaches the gate after that.
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/elements/ItemConsumeStation.h"
#include "game/elements/MiniGameEntryGate.h"
#include "game/runner/roads/RoadBase.h"

namespace game {

class MiniGameItemBase;

class MiniGameBase : public engine::Component {
 public:
  engine::Ref<RoadBase> road;
  engine::Ref<ItemConsumeStation> itemConsumeStation;
  engine::Ref<MiniGameEntryGate> entryGate;

  bool IsInitialized() const { return _isInitialized; }
  int Level() const { return _level; }
  int Experience() const { return _xpCurrent; }
  int MaxLevel() const;
  float AffectedStartDistance() const { return _affectedStartDistance; }
  float AffectedEndDistance() const { return _affectedEndDistance; }
  float GameAreaStartDistance() const { return _gameAreaStartDistance; }
  float GameAreaEndDistance() const { return _gameAreaEndDistance; }
  float GamePlayAreaTotalLength() const { return _gameAreaEndDistance - _gameAreaStartDistance; }

  void Initialize();
  void Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance);
  bool IsDistanceWithinAffectedRange(float distance) const;
  void HideEntryGate();
  void DebugTryIncrementMiniGameXP(int xp) { TryIncrementMiniGameXP(xp); }

  struct LevelProgress {
    int level = 1;
    float fill = 0.f;
  };
  // The level reached with `xp` experience over the cumulative thresholds (read as continuous data)
  // and the bar's fill within it.
  static LevelProgress LevelFromExperience(int xp, int maxLevel, std::span<const int> thresholds);

  void OnDestroyed() override;

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnItemCollected(MiniGameItemBase& item) = 0;

 private:
  bool IsLevelMaxed() const { return _level >= MaxLevel(); }
  void TryIncrementMiniGameXP(int xp);
  void ShowLevel(float fill);
  void ItemConsumeStation_OnMiniGameItemConsumed(MiniGameItemBase& item);

  bool _isInitialized = false;
  int _level = 1;
  int _xpCurrent = 0;
  float _affectedStartDistance = 0.f;
  float _affectedEndDistance = 0.f;
  float _gameAreaStartDistance = 0.f;
  float _gameAreaEndDistance = 0.f;
  engine::Subscription _consumed;
};

}  // namespace game
