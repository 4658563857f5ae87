#pragma once
// The game's two popup offers, made by type name through ReflectionUtilities in the order listed
// here (RegisterPopupOfferTypes makes sure they are registered before the controller looks):
// - ExamplePopupOffer ("ExamplePopupOffer"): the main sword's next level for a rewarded ad, on the
//   levels of ExamplePopupShownReadableLevelIndexes, while the sword can still be upgraded;
// - MathGateLimitPopupOffer ("MathGateLimitOffer"): the next math gate limit for a rewarded ad, on
//   the levels of MathGateLimitPopupShownReadableLevelIndexes.
// Neither can be missed. Each is valid only while its enable flag in GameConfigs is on.
#include "game/player/guns/GunData.h"
#include "game/ui/offers/PopupOfferBase.h"

namespace game {

class GunDataCollection;

class ExamplePopupOffer final : public StatPopupOfferBase {
 public:
  using StatPopupOfferBase::StatPopupOfferBase;

  std::string Key() const override { return "ExamplePopupOffer"; }
  bool CanBeMissed() const override { return false; }

  GunData CurrentGunData;
  GunData OfferredGunData;
  ::game::GunDataCollection* GunDataCollection = nullptr;

  bool CheckIfOfferMissed() override;
  void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) override;
  void OnOfferClosed(bool isClaimed) override;
};

class MathGateLimitPopupOffer final : public PopupOfferBase {
 public:
  using PopupOfferBase::PopupOfferBase;

  std::string Key() const override { return "MathGateLimitOffer"; }
  bool CanBeMissed() const override { return false; }

  bool CheckIfOfferMissed() override;
  void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) override;
  void OnOfferClosed(bool isClaimed) override;
};

void RegisterPopupOfferTypes();

}  // namespace game
