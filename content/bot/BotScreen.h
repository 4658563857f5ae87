#pragma once
// BotScreen: which screen a player is looking at and where a finger would tap on it, read from the
// UI on screen (shown texts and buttons), never from the game's state.
//
// This is the one piece that knows the menu's and the finish screen's looks: the menu shows
// "Tap to play", the money and a row of upgrade buttons (name, "Level N", a price or "MAX"); the
// finish screen shows "Level N completed!" or "Level N failed", "Earned <money>" and
// "Tap to continue". When those screens change, only this reading changes.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace content::bot {

enum class ScreenKind { Other, Menu, Finish };

struct UpgradeOnScreen {
  std::string name;
  glm::vec2 at{0.f};  // window pixels, where a finger taps it
  float price = -1.f;  // -1: at its maximum ("MAX") or unreadable
};

struct ScreenReading {
  ScreenKind kind = ScreenKind::Other;
  glm::vec2 tapPoint{0.f};  // Menu: where to tap to play; Finish: where to tap to continue
  float money = -1.f;       // the menu's money; -1 when not shown
  std::vector<UpgradeOnScreen> upgrades;  // Menu: the buttons a finger can press, left to right
  int levelNumber = 0;  // Finish: the level the screen names
  bool completed = false;  // Finish: "completed" rather than "failed"
  float earned = 0.f;      // Finish: the money earned in the level
};

ScreenReading ReadScreen(const engine::Scene& scene);

// "<color=#FFF>Level 2</color>" -> "Level 2".
std::string WithoutTags(const std::string& richText);
// A money amount as the game writes it: "999", "1.23k", "150k", "2.5M"; false when none is there.
bool ReadMoney(const std::string& text, float& amount);

}  // namespace content::bot
