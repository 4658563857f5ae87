#pragma once
// The balance report's chart, drawn on the CPU (no display, no GL): four panels stacked over one
// level axis: money earned per play, upgrades bought per play, deaths over all runs and seconds per
// play. Bars are the means; a dark line on a bar runs from the lowest play to the highest. Levels
// the bot did not win within its tries in some run have a red number on the axis; a level no run
// played is a grey column.
#include <filesystem>
#include <string>

#include "content/balance/BalanceSummary.h"
#include "engine/render/ImageRGBA.h"

namespace content::balance {

engine::ImageRGBA DrawBalanceChart(const BalanceSummary& summary);
// Draws the chart and writes it as a PNG. Returns "" or why it failed.
std::string WriteBalanceChart(const BalanceSummary& summary, const std::filesystem::path& png);

// The round number an axis ends at: the smallest of 1, 1.2, 1.6, 2, 2.5, 3, 4, 5, 6 or 8 times a
// power of ten that is at least `value` (1 for nothing to show).
double AxisTop(double value);

}  // namespace content::balance
