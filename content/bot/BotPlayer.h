#pragma once
// BotPlayer: an input source that plays the game as a finger would. Each frame, before the game
// reads its input, it looks at what the last frame showed (BotScreen, BotSight) and queues pointer
// presses, moves and releases, nothing else:
// - menu: buys the cheapest Power or Rate card it can afford (lit, by the prices and money on
//   screen), one tap at a time, then starts the run with a tap on the open game view;
// - running: keeps the finger down and drags it sideways toward the offset BotSteering picks,
//   lifting and pressing again near the middle when the finger nears a screen edge;
// - finish: notes the outcome as the title tells it; on the bonus stage waits for the pointer to
//   swing over the bar's best multiplier and taps the claim button; on the upgrade stage buys the
//   cards it can afford while what is left still pays for the next shot upgrade the menu showed,
//   then taps "Continue"; a fail screen gets "Retry"; an offer card is claimed (or declined with
//   "No thanks" while it cannot be claimed).
// The same seed and the same build give the same run, frame for frame (nothing here reads a clock
// or a random source).
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/bot/BotScreen.h"
#include "content/bot/BotSight.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace content::bot {

// One level as the finish screen reported it.
struct LevelResult {
  int levelNumber = 0;  // as the screen names it (1 is the first; the list repeats past its end)
  bool completed = false;
  float moneyEarned = 0.f;
  int upgradesBought = 0;   // since the level before ended: on its upgrade stage and in the menu
  long long frames = 0;     // from the tap that started the level to its finish screen
  float bonusClaimed = 0.f; // what the claim button read when tapped; 0 when not offered or declined
};

class BotPlayer final : public engine::InputSource {
 public:
  // While it plays, the device's pointer, fingers and keys are left out (a mouse over the window
  // must not steer for it); the window's size still counts.
  explicit BotPlayer(engine::Scene& scene);
  ~BotPlayer() override;

  void Feed(long long frame) override;

  const std::vector<LevelResult>& Results() const { return results_; }
  // Called with each result as it comes (a report, a test, the log).
  std::function<void(const LevelResult&)> onLevelFinished;

 private:
  void Press(glm::vec2 at);
  void MoveTo(glm::vec2 at);
  void Release();
  void Entered(const ScreenReading& screen, long long frame);
  void StartRun(const ScreenReading& screen, long long frame);
  bool Shop(const ScreenReading& screen);
  void Steer();
  void NoteOutcome(const ScreenReading& screen, long long frame);
  void TakeBonus(const ScreenReading& screen, long long frame);
  void Continue(const ScreenReading& screen, long long frame);

  engine::Scene& scene_;
  RoadWatch watch_;
  RoadSight sight_;
  ScreenReading screen_;
  std::vector<LevelResult> results_;
  LevelResult current_;
  bool held_ = false;
  glm::vec2 finger_{0.f};
  float targetOffset_ = 0.f;
  ScreenKind lastScreen_ = ScreenKind::Other;
  long long nextTapFrame_ = 0;   // taps are spaced, as a finger's are
  long long levelStartFrame_ = 0;
  long long stageFrame_ = 0;     // when the screen on show came up
  // The card tapped last and the level it showed: a tap that raised nothing ends the shopping.
  std::string tappedCard_;
  int tappedLevel_ = -1;
  bool shoppingDone_ = false;
  float moneySeen_ = -2.f;  // the counter at the last look while shopping
  bool resultTaken_ = false;
  float shotReserve_ = -1.f;  // the cheapest Power or Rate price the menu showed last; -1 unknown
};

}  // namespace content::bot
