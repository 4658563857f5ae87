#include "content/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/bot/BotSteering.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace content::bot {
namespace {

constexpr float kSightAhead = 60.f;   // metres
constexpr int kTapSpacing = 6;        // frames between two taps in the menu
constexpr int kContinueRetry = 30;    // frames before a finish tap that did nothing is tried again
constexpr int kFirstContinueWait = 45;
constexpr int kGlanceInterval = 8;  // the finish screen ignores taps for a moment
// Pixels of sideways drag per offset unit of error, per frame, and the most in one frame: about a
// third of the way each frame, as the runner's own easing lags what the finger does.
constexpr float kDragGain = 15.f;
constexpr float kMaxDrag = 40.f;
constexpr float kDeadBand = 0.01f;

using engine::InputEvent;

bool IsShotUpgrade(const UpgradeOnScreen& upgrade) { return upgrade.name == "Power" || upgrade.name == "Rate"; }

InputEvent PointerEvent(InputEvent::Type type, glm::vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}

glm::vec2 ScreenCentre() {
  return {static_cast<float>(engine::Input::ScreenWidth()) * 0.5f, static_cast<float>(engine::Input::ScreenHeight()) * 0.6f};
}

// The deflected shots are what wins a level: their damage and how often they come. So the money
// goes to Power and Rate, cheapest first, and to the other upgrades only once both are at their
// maximum.
const UpgradeOnScreen* CheapestWorthBuying(const ScreenReading& screen) {
  bool strongerShotsLeft = false;
  for (const UpgradeOnScreen& upgrade : screen.upgrades)
    strongerShotsLeft = strongerShotsLeft || (IsShotUpgrade(upgrade) && upgrade.price >= 0.f);
  const UpgradeOnScreen* cheapest = nullptr;
  for (const UpgradeOnScreen& upgrade : screen.upgrades) {
    if (upgrade.price < 0.f || upgrade.price > screen.money || (strongerShotsLeft && !IsShotUpgrade(upgrade))) continue;
    if (!cheapest || upgrade.price < cheapest->price) cheapest = &upgrade;
  }
  return cheapest;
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
  const ScreenKind entered = screen.kind != lastScreen_ ? screen.kind : ScreenKind::Other;
  lastScreen_ = screen.kind;
  if (entered == ScreenKind::Menu) {
    shoppingDone_ = false;
    moneyAtLastTap_ = -1.f;
    current_ = LevelResult{};
    nextTapFrame_ = frame + kTapSpacing;
  }
  if (entered == ScreenKind::Finish) {
    resultTaken_ = false;
    nextTapFrame_ = frame + kFirstContinueWait;
  }
  // Every tap is one press and the release in the next frame.
  if (held_ && screen.kind != ScreenKind::Other) {
    Release();
    return;
  }
  switch (screen.kind) {
    case ScreenKind::Menu: Shop(screen, frame); break;
    case ScreenKind::Finish: Finish(screen, frame); break;
    case ScreenKind::Other: Steer(); break;
  }
}

void BotPlayer::Shop(const ScreenReading& screen, long long frame) {
  if (frame < nextTapFrame_) return;
  nextTapFrame_ = frame + kTapSpacing;
  if (!shoppingDone_) {
    // The last tap bought nothing (the money stayed): the screen disagrees with the reading, stop.
    if (moneyAtLastTap_ >= 0.f && screen.money == moneyAtLastTap_) shoppingDone_ = true;
    const UpgradeOnScreen* cheapest = CheapestWorthBuying(screen);
    if (cheapest && !shoppingDone_) {
      if (moneyAtLastTap_ >= 0.f) ++current_.upgradesBought;
      moneyAtLastTap_ = screen.money;
      Press(cheapest->at);
      return;
    }
    if (moneyAtLastTap_ >= 0.f && screen.money != moneyAtLastTap_) ++current_.upgradesBought;
    shoppingDone_ = true;
  }
  levelStartFrame_ = frame;
  targetOffset_ = 0.f;
  Press(screen.tapPoint);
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

void BotPlayer::Finish(const ScreenReading& screen, long long frame) {
  if (!resultTaken_ && screen.levelNumber > 0) {
    resultTaken_ = true;
    current_.levelNumber = screen.levelNumber;
    current_.completed = screen.completed;
    current_.moneyEarned = screen.earned;
    current_.frames = frame - levelStartFrame_;
    results_.push_back(current_);
    engine::LogInfo(engine::Str("bot: level ", current_.levelNumber, current_.completed ? " completed" : " failed",
                                ", earned ", current_.moneyEarned, ", upgrades bought ", current_.upgradesBought,
                                ", ", current_.frames, " frames"));
    if (onLevelFinished) onLevelFinished(current_);
  }
  if (frame < nextTapFrame_) return;
  nextTapFrame_ = frame + kContinueRetry;
  Press(screen.tapPoint);
}

}  // namespace content::bot
