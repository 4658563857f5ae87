/*
 * Assembles the marketing manager and its helpers on one scene object, and the test advertisements
 * on a separate canvas. BuildMarketingObjects creates the components and links them through the
 * manager's fields, while BuildAdPanels fills in the ads manager's canvas, banner strip and two
 * panels. Both panels start from the same card and differ in their text and buttons. A small
 * component on the marketing object routes the interface's rewarded requests to the ads manager
 * for as long as it lives.
 */
#include "content/scene/MarketingObjects.h"

#include <memory>

#include "content/scene/InterfaceKit.h"
#include "content/scene/PortraitColumn.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/RewardedAds.h"

namespace content {

namespace M = TarselGames::Marketing;
using namespace engine::ui;

namespace {

// Over every other canvas: an advertisement covers the whole game, screens included.
constexpr int kAdCanvasSortOrder = 100;
constexpr glm::vec4 kAdBackdrop{0.02f, 0.03f, 0.07f, 0.86f};
constexpr glm::vec4 kAdFrame{0.16f, 0.18f, 0.3f, 1.f};
// In the card (centred 20 units above the column's): where the finish screen's buttons stand, so
// the finger that asked for the ad finds its button under it.
constexpr glm::vec2 kMainButtonAt{0.f, -490.f};

// The interface's rewarded requests go to the ads manager while this object lives.
class RewardedAdsInstaller final : public engine::Component {
 public:
  engine::Ref<M::Ads::AdsManager> ads;
  // With no ads manager behind the reference nothing is installed, and whatever handled rewarded
  // requests before stays in place.
  void OnCreate() override {
    if (M::Ads::AdsManager* manager = ads.Get())
      game::RewardedAds::Install(std::make_shared<game::AdsManagerRewardedAds>(*manager));
  }
  // The installed adapter was built around this ads manager, so it is taken out again when the
  // object goes; later requests must not reach a manager that is gone.
  void OnDestroyed() override { game::RewardedAds::Install(nullptr); }
};

// A stand-in advertisement: a dark screen with a framed card that says what it is.
struct AdCard {
  // The panel component belongs on `root`, which also has the UIGroup, while buttons are placed
  // under `card` and so use coordinates from the card's centre.
  UIRect* root = nullptr;
  UIRect* card = nullptr;
};
AdCard BuildAdCard(UIRect& column, const std::string& name, const std::string& title, const std::string& text) {
  AdCard out;
  out.root = kit::Panel(column, name);
  kit::Backdrop(*out.root, kAdBackdrop, true);
  Image* frame = kit::Box(*out.root, "Frame", {920.f, 1300.f}, {0.f, 20.f}, kAdFrame);
  // kit::Box returns the image, but children need a rect as parent, so the one on the same object
  // is fetched.
  out.card = frame->sceneObject().GetComponent<UIRect>();
  kit::Label(*out.card, "Tag", "TEST AD", {300.f, 70.f}, {-280.f, 570.f}, 48.f, kit::kGold);
  kit::Label(*out.card, "Title", title, {840.f, 130.f}, {0.f, 340.f}, 92.f, kit::kWhite);
  kit::Box(*out.card, "Picture", {560.f, 400.f}, {0.f, 40.f}, {0.26f, 0.3f, 0.48f, 1.f});
  kit::Box(*out.card, "Play", {200.f, 200.f}, {0.f, 40.f}, kit::kWhite, "arrow_right");
  kit::Label(*out.card, "Text", text, {840.f, 130.f}, {0.f, -250.f}, 46.f, {1.f, 1.f, 1.f, 0.8f});
  return out;
}

void BuildAdPanels(engine::Scene& scene, M::Ads::AdsManager& ads) {
  const InterfaceCanvas canvas = BuildPortraitColumn(scene, kAdCanvasSortOrder);
  ads.canvas = canvas.canvas->sceneObject().GetComponent<Canvas>();

  // The strip behind a banner, along the bottom of the window; the manager sets its height.
  UIRect* strip = engine::ui::CreateRect(*canvas.canvas, "BannerBackground");
  // Anchored to both bottom corners of the canvas rather than the portrait column, so a width
  // delta of 0 means the full window width. The pivot on the bottom edge makes the strip grow
  // upwards when its height changes.
  strip->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  strip->pivot = {0.5f, 0.f};
  strip->sizeDelta = {0.f, 150.f};
  auto* stripImage = strip->sceneObject().AddComponent<Image>();
  stripImage->color = {0.f, 0.f, 0.f, 1.f};
  ads.bannerBackground = stripImage;

  const AdCard interstitial = BuildAdCard(*canvas.column, "InterstitialDummyPanel", "Advertisement",
                                          "A test interstitial stands here.\nClose it to go on.");
  auto* interstitialPanel = interstitial.root->sceneObject().AddComponent<M::Ads::InterstitialDummyPanel>();
  // The panel and its group sit on the same object, so the panel controls the backdrop and the
  // card together.
  interstitialPanel->canvasGroup = interstitial.root->sceneObject().GetComponent<UIGroup>();
  interstitialPanel->closeButton =
      kit::MakeButton(*interstitial.card, "CloseButton", {520.f, 160.f}, kMainButtonAt, kit::kBlue, "Close", 76.f)
          .button;
  ads.interstitialDummyPanel = interstitialPanel;

  const AdCard rewarded = BuildAdCard(*canvas.column, "RewardedDummyPanel", "Rewarded ad",
                                      "A test advertisement stands here.\nWatch it to get your reward.");
  auto* rewardedPanel = rewarded.root->sceneObject().AddComponent<M::Ads::RewardedDummyPanel>();
  rewardedPanel->canvasGroup = rewarded.root->sceneObject().GetComponent<UIGroup>();
  // Unlike the interstitial, this panel has two ways out: the large button that claims the reward
  // and a small one that closes the advertisement.
  rewardedPanel->getRewardButton =
      kit::MakeButton(*rewarded.card, "GetRewardButton", {620.f, 170.f}, kMainButtonAt, kit::kGreen, "Get reward", 80.f)
          .button;
  // Fits the card's top right corner: centred at 320 and 220 wide it ends at 430, inside the
  // card's half width of 460, and it mirrors the tag on the left, which ends at -430.
  rewardedPanel->closeButton = kit::MakeButton(*rewarded.card, "CloseButton", {220.f, 100.f}, {320.f, 570.f},
                                               {0.f, 0.f, 0.f, 0.35f}, "Close", 52.f)
                                   .button;
  ads.rewardedDummyPanel = rewardedPanel;
}

}  // namespace

M::MarketingManager* BuildMarketingObjects(engine::Scene& scene, const std::filesystem::path& configsFile,
                                           M::Ads::AdPlatformKind adPlatform) {
  // BuildAdPanels creates its canvas within this scope too.
  engine::Scene::BuildScope scope(scene);
  engine::SceneObject* object = scene.CreateObject("MarketingManager");
  auto* manager = object->AddComponent<M::MarketingManager>();
  manager->marketingConfigs = LoadMarketingConfigs(configsFile);
  manager->analyticsManager = object->AddComponent<M::Analytics::AnalyticsManager>();
  manager->appTrackingManager = object->AddComponent<M::AppTracking::AppTrackingManager>();
  auto* ads = object->AddComponent<M::Ads::AdsManager>();
  // The platform kind and the panels are set before the ads manager is handed to the marketing
  // manager.
  ads->adPlatformKind = adPlatform;
  BuildAdPanels(scene, *ads);
  manager->adsManager = ads;
  // Added after the ads manager it refers to, on the same object.
  object->AddComponent<RewardedAdsInstaller>()->ads = ads;
  manager->nativeManager = object->AddComponent<M::Native::NativeManager>();
  return manager;
}

}  // namespace content
