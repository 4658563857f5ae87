#pragma once
// BotSteering: where on the road the bot wants to be, from what it sees ahead (BotSight).
//
// Each candidate offset across the road is scored, and the best one wins:
// - the nearest math gate: the side in line with the offset counts by the number written on it
//   ("+6" good, "-5" bad, "x2" very good, "?" a small hope); lining up early also puts the
//   deflected shots into that side, which raises its number;
// - standing blocks and obstacles in line cost by the number on them (a block's health: the
//   weakest column is the one the deflected shots break first), the nearest the most;
// - enemies, crates and sword gates in the line of the deflected shots are worth a little (the
//   shots fly along world +z, which on a bend is not along the road), and so is money lying in
//   the runner's way;
// - moving costs a little, so the choice does not flicker between equals.
#include <cstdint>

#include "content/bot/BotSight.h"

namespace content::bot {

// The layers whose colliders the steering reads.
std::uint32_t WatchedLayers();

// The offset (-1 .. 1) to steer toward; `current` is the one chosen last frame.
float ChooseOffset(const RoadSight& sight, float current);

// The value of one gate side's text ("+6", "-5", "\u00D72", "\u00F72", "?"); false for a text
// that is no operation (a title, a limit).
bool GateSideValue(const std::string& text, float& value);

}  // namespace content::bot
