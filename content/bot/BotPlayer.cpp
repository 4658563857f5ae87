#include "content/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/bot/BotSteering.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace content::bot {
namespace {

constexpr float kSightAhead = 60.f;   // metres
constexpr int kTapSpacing = 6;        // frames between two taps on the menu and the upgrade stage
constexpr int kContinueRetry = 30;    // frames before a tap that did nothing is tried again
constexpr int kGlanceInterval = 8;    // frames between two looks at the screen while running
// How long the bonus stage is watched for the pointer to reach the best multiplier and the claim
// to pay (three swings) before the offer is declined.
constexpr int kBonusPatience = 60 * 9;
// Pixels of sideways drag per offset unit of error, per frame, and the most in one frame: about a
// third of the way each frame, as the runner's own easing lags what the finger does.
constexpr float kDragGain = 15.f;
constexpr float kMaxDrag = 40.f;
constexpr float kDeadBand = 0.01f;

using engine::InputEvent;

bool IsShotUpgrade(const UpgradeOnScreen& upgrade) { return upgrade.name == "Power" || upgrade.name == "Rate"; }

bool Affordable(const UpgradeOnScreen& upgrade, float money) {
  return upgrade.card.ready && upgrade.price >= 0.f && (money < 0.f || upgrade.price <= money);
}

InputEvent PointerEvent(InputEvent::Type type, glm::vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}

glm::vec2 ScreenCentre() {
  return {static_cast<float>(engine::Input::ScreenWidth()) * 0.5f, static_cast<float>(engine::Input::ScreenHeight()) * 0.6f};
}

// The deflected shots are what wins a level: their damage and how often they come. So in the menu
// the money goes to Power and Rate, cheapest first, and to the other cards only once both are at
// their maximum. The upgrade stage after a level shows other cards: one is bought only while the
// money left still pays for the cheapest shot upgrade the menu showed (`reserve`, -1 unknown).
const UpgradeOnScreen* CheapestWorthBuying(const ScreenReading& screen, float reserve) {
  bool strongerShotsLeft = false;
  for (const UpgradeOnScreen& upgrade : screen.upgrades)
    strongerShotsLeft = strongerShotsLeft || (IsShotUpgrade(upgrade) && upgrade.price >= 0.f);
  const UpgradeOnScreen* cheapest = nullptr;
  for (const UpgradeOnScreen& upgrade : screen.upgrades) {
    if (!Affordable(upgrade, screen.money) || (strongerShotsLeft && !IsShotUpgrade(upgrade))) continue;
    if (!IsShotUpgrade(upgrade) && !strongerShotsLeft && screen.kind == ScreenKind::Upgrades &&
        (reserve < 0.f || screen.money < 0.f || screen.money - upgrade.price < reserve))
      continue;
    if (!cheapest || upgrade.price < cheapest->price) cheapest = &upgrade;
  }
  return cheapest;
}

// The cheapest Power or Rate on the menu's cards; 0 when both are at their maximum, -1 when the
// menu shows no cards.
float CheapestShotPrice(const ScreenReading& screen) {
  float cheapest = -1.f;
  bool any = false;
  for (const UpgradeOnScreen& upgrade : screen.upgrades) {
    if (!IsShotUpgrade(upgrade)) continue;
    any = true;
    if (upgrade.price >= 0.f && (cheapest < 0.f || upgrade.price < cheapest)) cheapest = upgrade.price;
  }
  return any && cheapest < 0.f ? 0.f : cheapest;
}

}  // namespace

BotPlayer::BotPlayer(engine::Scene& scene) : scene_(scene) {
  engine::Input::SetDeviceEvents(engine::Input::DeviceEvents::ScreenSizeOnly);
}

BotPlayer::~BotPlayer() { engine::Input::SetDeviceEvents(engine::Input::DeviceEvents::All); }

void BotPlayer::Press(glm::vec2 at) {
  finger_ = at;
  held_ = true;
  engine::Input::Queue(PointerEvent(InputEvent::Type::PointerPress, at));
}

void BotPlayer::MoveTo(glm::vec2 at) {
  finger_ = at;
  engine::Input::Queue(PointerEvent(InputEvent::Type::PointerMove, at));
}

void BotPlayer::Release() {
  held_ = false;
  engine::Input::Queue(PointerEvent(InputEvent::Type::PointerRelease, finger_));
}

void BotPlayer::Feed(long long frame) {
  // On the road the screen is glanced at now and then, as a player notices a screen come up.
  if (lastScreen_ != ScreenKind::Other || frame % kGlanceInterval == 0) screen_ = ReadScreen(scene_);
  const ScreenReading& screen = screen_;
  if (screen.kind != lastScreen_) Entered(screen, frame);
  lastScreen_ = screen.kind;
  // Every tap is one press and the release in the next frame.
  if (held_ && screen.kind != ScreenKind::Other) {
    Release();
    return;
  }
  switch (screen.kind) {
    case ScreenKind::Menu: StartRun(screen, frame); break;
    case ScreenKind::Bonus: TakeBonus(screen, frame); break;
    case ScreenKind::Upgrades:
    case ScreenKind::Failed:
    case ScreenKind::Offer:
    case ScreenKind::Ad: Continue(screen, frame); break;
    case ScreenKind::Other: Steer(); break;
  }
}

void BotPlayer::Entered(const ScreenReading& screen, long long frame) {
  stageFrame_ = frame;
  nextTapFrame_ = frame + kTapSpacing;
  shoppingDone_ = false;
  moneySeen_ = -2.f;
  tappedCard_.clear();
  if (screen.kind == ScreenKind::Menu) resultTaken_ = false;
  if (screen.kind != ScreenKind::Menu && screen.kind != ScreenKind::Other) NoteOutcome(screen, frame);
}

void BotPlayer::StartRun(const ScreenReading& screen, long long frame) {
  if (frame < nextTapFrame_) return;
  nextTapFrame_ = frame + kTapSpacing;
  shotReserve_ = CheapestShotPrice(screen);
  if (!Shop(screen)) return;
  levelStartFrame_ = frame;
  targetOffset_ = 0.f;
  Press(screen.tap.at);
}

bool BotPlayer::Shop(const ScreenReading& screen) {
  if (shoppingDone_) return true;
  // Cards are only tapped once the screen has settled (its button lit): before that they are all
  // grey. The money counter runs up or down to a new amount over a moment; it is read once it
  // has stood still between two looks.
  if (!screen.tap.ready) return false;
  if (screen.money != moneySeen_) {
    moneySeen_ = screen.money;
    return false;
  }
  if (!tappedCard_.empty()) {
    const auto card = std::find_if(screen.upgrades.begin(), screen.upgrades.end(),
                                   [&](const UpgradeOnScreen& u) { return u.name == tappedCard_; });
    // The last tap raised nothing: the screen disagrees with the reading, stop.
    if (card == screen.upgrades.end() || card->level <= tappedLevel_) shoppingDone_ = true;
    else ++current_.upgradesBought;
    tappedCard_.clear();
  }
  const UpgradeOnScreen* cheapest = shoppingDone_ ? nullptr : CheapestWorthBuying(screen, shotReserve_);
  if (!cheapest) {
    shoppingDone_ = true;
    return true;
  }
  tappedCard_ = cheapest->name;
  tappedLevel_ = cheapest->level;
  Press(cheapest->card.at);
  return false;
}

void BotPlayer::Steer() {
  watch_.Look(scene_, WatchedLayers(), kSightAhead, sight_);
  if (!sight_.runnerSeen) {
    if (held_) Release();
    return;
  }
  targetOffset_ = ChooseOffset(sight_, targetOffset_);
  const float width = static_cast<float>(engine::Input::ScreenWidth());
  if (!held_) {
    Press(ScreenCentre());
    return;
  }
  const float error = targetOffset_ - sight_.runnerOffset;
  if (std::abs(error) < kDeadBand) return;
  const float drag = std::clamp(error * kDragGain, -kMaxDrag, kMaxDrag);
  const glm::vec2 to = finger_ + glm::vec2(drag, 0.f);
  // A finger near the edge of the screen lifts and starts again in the middle.
  if (to.x < width * 0.1f || to.x > width * 0.9f) {
    Release();
    return;
  }
  MoveTo(to);
}

void BotPlayer::NoteOutcome(const ScreenReading& screen, long long frame) {
  if (resultTaken_ || screen.levelNumber <= 0) return;
  resultTaken_ = true;
  current_.levelNumber = screen.levelNumber;
  current_.completed = screen.completed;
  current_.moneyEarned = screen.earned;
  current_.frames = frame - levelStartFrame_;
  results_.push_back(current_);
  engine::LogInfo(engine::Str("bot: level ", current_.levelNumber, current_.completed ? " completed" : " failed",
                              ", earned ", current_.moneyEarned, ", upgrades bought ", current_.upgradesBought,
                              ", ", current_.frames, " frames"));
  current_ = LevelResult{};
  if (onLevelFinished) onLevelFinished(results_.back());
}

void BotPlayer::TakeBonus(const ScreenReading& screen, long long frame) {
  if (frame < nextTapFrame_) return;
  const BonusOnScreen& bonus = screen.bonus;
  const bool bestUnderPointer = bonus.underPointer > 0.f && bonus.underPointer >= bonus.best;
  const bool waitedLong = frame - stageFrame_ > kBonusPatience;
  const bool claimable = bonus.claim.ready && bonus.offered > 0.f;
  // An offer that could not be had in time (no ad to watch, or the ad not earned) is declined.
  const ButtonOnScreen* tap = nullptr;
  if (!waitedLong && claimable && bestUnderPointer) tap = &bonus.claim;
  else if (waitedLong && bonus.noThanks.ready) tap = &bonus.noThanks;
  else if (waitedLong && claimable) tap = &bonus.claim;
  if (!tap) return;
  if (!results_.empty()) results_.back().bonusClaimed = tap == &bonus.claim ? bonus.offered : 0.f;
  nextTapFrame_ = frame + kContinueRetry;
  Press(tap->at);
}

void BotPlayer::Continue(const ScreenReading& screen, long long frame) {
  if (frame < nextTapFrame_) return;
  nextTapFrame_ = frame + kTapSpacing;
  if (screen.kind == ScreenKind::Upgrades && !Shop(screen)) return;
  if (!screen.tap.ready) return;
  nextTapFrame_ = frame + kContinueRetry;
  Press(screen.tap.at);
}

}  // namespace content::bot
