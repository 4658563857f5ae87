/*
 * Runs one offer panel from its pop-in to a claim or a refusal and reports both ends to the offer
 * and to listeners. Initialize binds the offer, wires the buttons and hides the panel; ShowPopup
 * then opens it, and either button leads to ClosePopup, the claim by way of a rewarded
 * advertisement unless a derived panel replaces that step. _isShown marks the time in between and
 * gates both the sunray's spin and a late advertisement result.
 */
#include "game/ui/offers/PopupOfferPanelBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/marketing/MarketingManager.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/offers/PopupOfferBase.h"
#include "game/ui/offers/PopupStatsInfoPanel.h"

namespace game {

namespace tween = engine::tween;

namespace {
constexpr float kShowDuration = 0.4f;
// A full turn takes 36 seconds.
constexpr float kSunrayDegreesPerSecond = -10.f;
}  // namespace

void PopupOfferPanelBase::Initialize(PopupOfferBase& offer) {
  _popupOffer = &offer;
  if (RewardedButton* claim = rewardedClaimButton.Get()) {
    claim->Initialize();
    if (engine::ui::Button* button = claim->Button())
      _subscriptions += button->onClick.Subscribe([this] { ClaimButton_OnClick(); });
  }
  if (NoThanksButton* noThanks = noThanksButton.Get())
    if (engine::ui::Button* button = noThanks->Button())
      _subscriptions += button->onClick.Subscribe([this] { NoThanksButton_OnClick(); });
  if (!canvasGroup.Get()) engine::LogError(engine::Str("offer panel ", sceneObject().Name(), " has no canvas group"));
  // Silent, because the panel was never offered to the player: no analytics, no OnClosed and no
  // close event.
  ClosePopup(false, true);
  OnInitialize();
  _isInitialized = true;
}

void PopupOfferPanelBase::Prepare() {
  if (_popupOffer && _popupOffer->IsOfferValid()) OnPrepare();
}

void PopupOfferPanelBase::ShowPopup() {
  if (!_popupOffer) return;
  _isShown = true;
  // Ends an earlier animation first, so two sequences never drive the same alpha and scale.
  _showSequence.Kill();
  sceneObject().SetActive(true);
  if (engine::ui::UIGroup* group = canvasGroup.Get()) {
    engine::Transform& scaled = group->sceneObject().transform();
    scaled.SetLocalScale(engine::vec3(0.f));
    if (engine::ui::UIGroup* group = canvasGroup.Get()) group->SetVisible(false);
    // OutBack carries the scale a little past 1 before it settles, which gives the pop. The group
    // is set visible only when the sequence completes.
    _showSequence = tween::NewSequence()
                        .Append(tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f,
                                          kShowDuration))
                        .Join(tween::Scale(scaled, 1.f, kShowDuration).SetEase(engine::Ease::OutBack))
                        .SetLink(&sceneObject())
                        .OnComplete([this] { if (engine::ui::UIGroup* group = canvasGroup.Get()) group->SetVisible(true); });
  }
  SetButtonsInteractable(true);
  if (NoThanksButton* noThanks = noThanksButton.Get()) {
    // Off and on again, so the button goes through a fresh activation on each show even if it was
    // left active.
    noThanks->sceneObject().SetActive(false);
    noThanks->sceneObject().SetActive(true);
  }
  if (engine::ParticleSystem* particle = iconParticle.Get()) {
    particle->sceneObject().SetActive(true);
    particle->Play();
  }
  // The offer's class picks the layout: the stats panel and the text block are never both switched
  // on here.
  const bool statOffer = dynamic_cast<StatPopupOfferBase*>(_popupOffer) != nullptr;
  if (engine::SceneObject* text = textBasedInfo.Get()) text->SetActive(!statOffer);
  if (PopupStatsInfoPanel* stats = statsInfoPanel.Get()) stats->sceneObject().SetActive(statOffer);
  engine::LogInfo(engine::Str("offer shown: ", _popupOffer->Key()));
  OnShown();
  // Listeners run before OfferShown, so the offer does not yet count as active when they are
  // called.
  OnPopupShown.Invoke(this);
  _popupOffer->OfferShown();
}

void PopupOfferPanelBase::ClosePopup(bool offerClaimed, bool isSilent) {
  _isShown = false;
  _showSequence.Kill();
  if (engine::ui::UIGroup* group = canvasGroup.Get()) group->SetVisible(false);
  sceneObject().SetActive(false);
  if (engine::ParticleSystem* particle = iconParticle.Get()) particle->sceneObject().SetActive(false);
  if (isSilent || !_popupOffer) return;
  engine::LogInfo(engine::Str("offer closed: ", _popupOffer->Key(), offerClaimed ? ", claimed" : ", declined"));
  OnClosed(offerClaimed);
  // The offer goes first: it stores the claim and drops its active flag, which listeners of
  // OnPopupClosed may read.
  _popupOffer->OfferClosed(offerClaimed, false);
  OnPopupClosed.Invoke(this, offerClaimed);
}

void PopupOfferPanelBase::Update() {
  if (!_isShown) return;
  if (engine::ui::Image* sunray = sunrayImage.Get())
    sunray->sceneObject().transform().Rotate({0.f, 0.f, kSunrayDegreesPerSecond * engine::Time::DeltaTime()});
}

void PopupOfferPanelBase::SetButtonsInteractable(bool interactable) {
  if (NoThanksButton* noThanks = noThanksButton.Get())
    if (engine::ui::Button* button = noThanks->Button()) button->SetInteractable(interactable);
  if (RewardedButton* claim = rewardedClaimButton.Get()) claim->SetActiveState(interactable);
}

// Needs a bound offer; both click handlers check for one before they get here.
void PopupOfferPanelBase::SendButtonTapped(const char* suffix) const {
  if (auto* analytics = TarselGames::Marketing::MarketingManager::Analytics())
    analytics->ButtonTapped(_popupOffer->Origin() + suffix);
}

void PopupOfferPanelBase::ClaimButton_OnClick() {
  if (!_popupOffer) return;
  // Locked before the advertisement is requested, so a second tap can neither start another nor
  // decline meanwhile.
  SetButtonsInteractable(false);
  HandleClaimOfferButtonFunction();
  SendButtonTapped("_Claim");
}

void PopupOfferPanelBase::NoThanksButton_OnClick() {
  if (!_popupOffer) return;
  SetButtonsInteractable(false);
  ClosePopup(false, false);
  SendButtonTapped("_NoThanks");
}

void PopupOfferPanelBase::HandleClaimOfferButtonFunction() {
  // The result can arrive after the panel is gone or closed, so the callback holds a Ref and
  // checks IsShown. An unearned reward closes the panel as declined.
  engine::Ref<PopupOfferPanelBase> self(this);
  RewardedAds::Get().ShowRewarded(_popupOffer->Origin(), [self](bool rewardEarned) {
    if (PopupOfferPanelBase* panel = self.Get(); panel && panel->IsShown()) panel->ClosePopup(rewardEarned, false);
  });
}

void PopupOfferPanelBase::OnDestroyed() {
  // The button handlers capture this, so they are dropped with the panel.
  _subscriptions.Clear();
  OnPopupShown.Clear();
  OnPopupClosed.Clear();
}

}  // namespace game
