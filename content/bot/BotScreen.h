#pragma once
// BotScreen: which screen a player is looking at and where a finger would tap on it, read from the
// UI on screen (shown texts, buttons, greyed or not, and the pictures on them), never from the
// game's state.
//
// This is the one piece that knows the screens' looks:
// - the menu: the "Tap to play" button (a tap anywhere off the buttons starts the run too), the
//   money counter beside the coin at the top, and from level 2 on a row of upgrade cards (title,
//   "Level N", a price with the coin or "MAX"; greyed while it cannot be bought);
// - the finish screen: "Level N completed!" or "Level N failed" over "+<money>" earned, then its
//   stages: the bonus ("Multiply your money!", a pointer swinging over the bar of multipliers
//   "x1.5 x2 3 x2 x1.5", "Claim" over the button with the amount, "No thanks" fading in below),
//   then the upgrades ("Upgrades", the cards, "Continue");
// - the fail screen: "Level failed" and "Retry";
// - an offer card over the menu: "Special offer", a "Claim" button and "No thanks" fading in below.
// - a test advertisement over any of them ("TEST AD" on its card): "Get reward" on a rewarded one,
//   else its "Close" button.
// When those screens change, only this reading changes.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace content::bot {

enum class ScreenKind { Other, Menu, Bonus, Upgrades, Failed, Offer, Ad };

// A button as a finger meets it: where to tap it and whether it is lit (not greyed, settled).
struct ButtonOnScreen {
  bool shown = false;
  bool ready = false;
  glm::vec2 at{0.f};  // window pixels
};

struct UpgradeOnScreen {
  std::string name;
  ButtonOnScreen card;
  int level = 0;       // "Level N"
  float price = -1.f;  // -1: at its maximum ("MAX") or unreadable
};

struct BonusOnScreen {
  ButtonOnScreen claim;
  ButtonOnScreen noThanks;
  float offered = -1.f;       // the amount on the claim button; -1 while unreadable ("Ads Not Ready")
  float underPointer = -1.f;  // the multiplier of the segment the pointer points at; -1 when unseen
  float best = -1.f;          // the bar's highest multiplier
};

struct ScreenReading {
  ScreenKind kind = ScreenKind::Other;
  // Menu: a point off every button (the open game view); Upgrades: "Continue"; Failed: "Retry";
  // Offer: "Claim" while it can be pressed, else "No thanks".
  // Ad: "Get reward", else "Close".
  ButtonOnScreen tap;
  float money = -1.f;  // the counter beside the coin; -1 when not shown
  std::vector<UpgradeOnScreen> upgrades;  // Menu and Upgrades: the cards, left to right
  BonusOnScreen bonus;                    // Bonus
  int levelNumber = 0;     // the finish title's level; 0 when no title is shown
  bool completed = false;  // "completed" rather than "failed"
  float earned = 0.f;      // the money the finish screen says the level earned
};

ScreenReading ReadScreen(const engine::Scene& scene);

// "<color=#FFF>Level 2</color>" -> "Level 2".
std::string WithoutTags(const std::string& richText);
// A money amount as the game writes it: "999", "1.23k", "150k", "2.5M"; false when none is there.
bool ReadMoney(const std::string& text, float& amount);
// A multiplier as the bonus bar writes it: "x1.5", "x2", "3"; false for any other text.
bool ReadMultiplier(const std::string& text, float& value);

}  // namespace content::bot
