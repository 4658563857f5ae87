#pragma once
// PopupOfferPanelBase: the modal panel of one popup offer. It pops in when its offer asks
// (ShowPopup), offers the claim (a rewarded advertisement; the reward earned claims) and
// "No thanks", and reports the result to its offer and through OnPopupClosed.
//
// Initialize(offer) once, with the panel's object active or not; Prepare() after every level
// preparation fills in the content (only while the offer is valid). The claim and no-thanks
// buttons are optional. Closing deactivates the panel's object.
#include <typeindex>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedButton.h"

namespace game {

class PopupOfferBase;
class PopupStatsInfoPanel;

class PopupOfferPanelBase : public engine::Component {
 public:
  engine::Ref<engine::ui::UIGroup> canvasGroup;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> iconImage;
  engine::Ref<PopupStatsInfoPanel> statsInfoPanel;
  engine::Ref<engine::SceneObject> textBasedInfo;
  engine::Ref<RewardedButton> rewardedClaimButton;
  engine::Ref<NoThanksButton> noThanksButton;
  engine::Ref<engine::ui::Image> sunrayImage;
  engine::Ref<engine::ParticleSystem> iconParticle;

  bool IsInitialized() const { return _isInitialized; }
  bool IsShown() const { return _isShown; }
  PopupOfferBase* PopupOffer() const { return _popupOffer; }

  virtual std::type_index PopupOfferType() const = 0;

  void Initialize(PopupOfferBase& offer);
  void Prepare();
  void ShowPopup();
  void ClosePopup(bool offerClaimed, bool isSilent);

  void Update() override;
  void OnDestroyed() override;

  engine::Event<PopupOfferPanelBase*> OnPopupShown;
  engine::Event<PopupOfferPanelBase*, bool> OnPopupClosed;

 protected:
  virtual void OnInitialize() {}
  virtual void OnPrepare() {}
  virtual void OnShown() {}
  virtual void OnClosed(bool offerClaimed) = 0;
  // The default claim: a rewarded advertisement; the panel closes claimed when the reward is earned.
  virtual void HandleClaimOfferButtonFunction();

 private:
  void SetButtonsInteractable(bool interactable);
  void ClaimButton_OnClick();
  void NoThanksButton_OnClick();
  void SendButtonTapped(const char* suffix) const;

  PopupOfferBase* _popupOffer = nullptr;
  bool _isInitialized = false;
  bool _isShown = false;
  engine::tween::Sequence _showSequence;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
