#pragma once
// PopupOfferBase: the logic of one popup offer: whether it is due on the level just prepared, what
// claiming it does, and the stored lifetime level of its last claim
// ("<Key>_LastClaimedLifetimeReadableLevelIndex", -1 when never claimed).
//
// Life: made once by PopupOfferController (by type name through the registry), told of every
// prepared level; a due offer raises OnRequestPopupShow, its panel calls OfferShown() when it opens
// and OfferClosed(claimed, fromMissed) when it closes, and the offer raises OnRequestPopupClosed.
// An offer whose enable flag is off marks itself not valid (its panel then fills in nothing).
//
// StatPopupOfferBase: an offer about a gun level, shown with the stats panel instead of a text block.
#include <span>
#include <string>

#include "engine/core/Event.h"

namespace game {

class GameplayController;
class GunDataCollectionManager;
class PopupOfferController;

class PopupOfferBase {
 public:
  PopupOfferBase(GameplayController* gameplayController, PopupOfferController* popupOffersController);
  virtual ~PopupOfferBase();
  PopupOfferBase(const PopupOfferBase&) = delete;
  PopupOfferBase& operator=(const PopupOfferBase&) = delete;

  virtual std::string Key() const = 0;
  virtual bool CanBeMissed() const = 0;

  std::string LastClaimedLifetimeReadableLevelIndexPrefKey() const;
  int LastClaimedLifetimeReadableLevelIndex() const;
  // The analytics origin: "PopupOffer_" + Key.
  std::string Origin() const;

  GameplayController* GetGameplayController() const { return _gameplayController; }
  PopupOfferController* PopupOffersController() const { return _popupOffersController; }
  bool IsOfferValid() const { return _isOfferValid; }
  bool IsOfferActive() const { return _isOfferActive; }
  bool IsMissed() const { return _isMissed; }
  void SetMissed(bool missed) { _isMissed = missed; }
  int SessionReadableLevelIndex() const { return _sessionReadableLevelIndex; }
  int LifetimeReadableLevelIndex() const { return _lifetimeReadableLevelIndex; }

  void OfferShown();
  void OfferClosed(bool isClaimed, bool isFromMissed);
  void LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex);
  void StoreLevelIndexes(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex);
  void LevelFinished(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex, bool levelCompletionStatus);
  void Update() { OnUpdate(); }
  void RequestPopupShow() { OnRequestPopupShow.Invoke(this); }
  void SetValidState(bool isValid) { _isOfferValid = isValid; }
  // Drops the controller's two subscriptions, then OnUnload.
  void Unload();

  virtual void OnUnload() {}
  virtual bool CheckIfOfferMissed() = 0;
  virtual void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) = 0;
  virtual void OnLevelFinished(int /*sessionReadableLevelIndex*/, int /*lifetimeReadableLevelIndex*/,
                               bool /*levelCompletionStatus*/) {}
  virtual void OnUpdate() {}
  virtual void OnOfferIsShown() {}
  virtual void OnOfferClosed(bool isClaimed) = 0;

  engine::Event<PopupOfferBase*> OnRequestPopupShow;
  engine::Event<PopupOfferBase*, bool> OnRequestPopupClosed;

  // Whether an offer with the level list `levels` is due at run level `session` and lifetime level
  // `lifetime`; past the list's end the due levels repeat with the step between its last two.
  bool CheckShouldBeShownBasedOnLeveIndex(int session, int lifetime, std::span<const int> levels,
                                          bool canShownAtSessionStart) const;
  // Whether the last due level up to `currentReadableLinearLevel` passed without a claim.
  bool LevelBasedOfferMissCheck(std::span<const int> levels, int currentReadableLinearLevel) const;

 private:
  GameplayController* _gameplayController;
  PopupOfferController* _popupOffersController;
  bool _isOfferValid = true;
  bool _isOfferActive = false;
  bool _isMissed = false;
  int _sessionReadableLevelIndex = 0;
  int _lifetimeReadableLevelIndex = 0;
};

class StatPopupOfferBase : public PopupOfferBase {
 public:
  StatPopupOfferBase(GameplayController* gameplayController, PopupOfferController* popupOffersController);
  // The gameplay controller's; read through it, which lives as long as the scene.
  GunDataCollectionManager* GundataCollectionManager() const;
};

}  // namespace game
