/*
 * Turns a balance summary into one picture, working from the top down. The image is sized from the
 * number of levels, then each entry of a panel table is drawn by the same routine, which asks the
 * entry's functions for a level's bar and range. All panels share the left edge and the column
 * width, so a level stands in the same column in each of them and one row of level numbers at the
 * bottom serves them all. Coordinates are pixels with y growing downwards, so a higher value has a
 * smaller y.
 */
#include "content/balance/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/balance/BalancePlan.h"
#include "engine/render/Font.h"
#include "engine/render/ImageDraw.h"

namespace content::balance {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kLeft = 90.f;         // room for the value axis's numbers
constexpr float kRight = 30.f;
constexpr float kTop = 80.f;          // the chart's title and its key
constexpr float kPanelHeight = 190.f;
constexpr float kPanelGap = 58.f;     // each panel's title sits in the gap above it
constexpr float kBottom = 64.f;       // the level numbers and the axis's name
// Columns share kMinPlotWidth until they would get narrower than this; from 23 levels on (760 / 23
// = 33.0) the image grows wider instead.
constexpr float kMinLevelWidth = 34.f;
constexpr float kMinPlotWidth = 760.f;
constexpr float kText = 19.f;
constexpr float kTitle = 26.f;
constexpr float kValueText = 15.f;

const vec4 kBackground(0.97f, 0.97f, 0.96f, 1.f);
const vec4 kPlot(1.f, 1.f, 1.f, 1.f);
const vec4 kFrame(0.55f, 0.56f, 0.6f, 1.f);
const vec4 kGrid(0.88f, 0.88f, 0.9f, 1.f);
const vec4 kInk(0.12f, 0.13f, 0.16f, 1.f);
const vec4 kMuted(0.38f, 0.4f, 0.45f, 1.f);
const vec4 kWarning(0.85f, 0.12f, 0.1f, 1.f);
const vec4 kUnplayed(0.85f, 0.85f, 0.87f, 1.f);

// One row of the chart: `value` gives the bar's height for a level, `spread` the ends of its range
// line. The pointer `spread` returns must stay valid while the panel is drawn.
struct Panel {
  const char* title;
  vec4 color;
  bool counts;  // whole numbers: the axis and the labels show no fractions
  std::function<double(const LevelSummary&)> value;
  std::function<const Spread*(const LevelSummary&)> spread;  // null: no range line
};

void FillRect(engine::ImageRGBA& image, float x0, float y0, float x1, float y1, const vec4& color) {
  const vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  engine::FillPolygon(image, corners, color);
}

// The text drawing centres on a point, so the centre is moved right by half the text's width to
// make the text start at x. y stays the vertical centre.
void TextLeft(engine::ImageRGBA& image, const std::string& text, float x, float y, float height, const vec4& color) {
  const engine::Font& font = engine::Font::Default();
  engine::DrawTextCentred(image, font, text, {x + engine::TextWidth(font, text, height) * 0.5f, y}, height, color);
}

void TextRight(engine::ImageRGBA& image, const std::string& text, float x, float y, float height, const vec4& color) {
  const engine::Font& font = engine::Font::Default();
  engine::DrawTextCentred(image, font, text, {x - engine::TextWidth(font, text, height) * 0.5f, y}, height, color);
}

// An axis number: whole below a thousand (one decimal on axes that end under 10), "12.5k" above.
std::string AxisNumber(double value, double top, bool counts) {
  // 12480 gives round(124.8) / 10 = 12.5, so "12.5k"; %g drops an empty decimal, so 2000 reads
  // "2k".
  char text[32];
  if (value >= 1000.0)
    std::snprintf(text, sizeof text, "%gk", std::round(value / 100.0) / 10.0);
  else if (top < 10.0 && !counts)
    std::snprintf(text, sizeof text, "%.1f", value);
  else
    std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// `top` is the upper edge of the plot itself; the title is drawn above it, so the caller must
// leave a gap there.
void DrawPanel(engine::ImageRGBA& image, const BalanceSummary& summary, const Panel& panel, float top, float left,
               float levelWidth) {
  const float right = left + levelWidth * static_cast<float>(summary.levels.size());
  const float bottom = top + kPanelHeight;
  TextLeft(image, panel.title, left, top - 20.f, kText + 2.f, kInk);
  FillRect(image, left, top, right, bottom, kPlot);
  // The range's upper end counts as well as the mean, or a range line could run out of the plot.
  double highest = 0.0;
  for (const LevelSummary& level : summary.levels) {
    highest = std::max(highest, panel.value(level));
    if (panel.spread) highest = std::max(highest, panel.spread(level)->high);
  }
  // A little headroom over the highest bar leaves room for its label.
  const double axisTop = panel.counts ? std::max(AxisTop(highest * 1.08), 4.0) : AxisTop(highest * 1.08);
  // Maps 0 to the bottom edge and axisTop to the top edge. AxisTop gives at least 1 when there is
  // nothing to show, so an empty panel does not divide by zero.
  const auto y = [&](double v) { return bottom - static_cast<float>(v / axisTop) * kPanelHeight; };
  for (int tick = 0; tick <= 4; ++tick) {
    const double v = axisTop * tick / 4.0;
    // Tick 0 gets no grid line because the frame's bottom edge runs there. Only ticks 0, 2 and 4
    // carry a number.
    if (tick > 0) engine::DrawLine(image, {left, y(v)}, {right, y(v)}, 1.f, kGrid);
    if (tick % 2 == 0) TextRight(image, AxisNumber(v, axisTop, panel.counts), left - 8.f, y(v), kText, kMuted);
  }
  for (std::size_t i = 0; i < summary.levels.size(); ++i) {
    const LevelSummary& level = summary.levels[i];
    const float x0 = left + levelWidth * static_cast<float>(i);
    const float centre = x0 + levelWidth * 0.5f;
    // Without plays there is no mean to show, so the column is greyed and gets neither bar nor
    // label.
    if (level.plays == 0) {
      FillRect(image, x0, top, x0 + levelWidth, bottom, kUnplayed);
      continue;
    }
    FillRect(image, x0 + levelWidth * 0.18f, y(panel.value(level)), x0 + levelWidth * 0.82f, bottom, panel.color);
    float labelAbove = y(panel.value(level));
    if (panel.spread) {
      const Spread& s = *panel.spread(level);
      // With a single play, or equal plays, the range has no length and the line is left out.
      if (s.high > s.low) engine::DrawLine(image, {centre, y(s.low)}, {centre, y(s.high)}, 2.f, kInk);
      // The smaller y is the higher point, so the label clears both the bar and its range line.
      labelAbove = std::min(labelAbove, y(s.high));
    }
    // The mean written over its bar, so a level's figure reads without the axis.
    const double value = panel.value(level);
    // The second argument only picks the format here: 10 asks for whole numbers, 1 for one
    // decimal. A mean of 7.3 reads "7.3", one of 42.3 reads "42".
    const std::string label = AxisNumber(value, panel.counts || value >= 10.0 ? 10.0 : 1.0, panel.counts);
    engine::DrawTextCentred(image, engine::Font::Default(), label, {centre, std::max(labelAbove - 11.f, top + 10.f)},
                            kValueText, kInk);
  }
  // Drawn last so that the bars and grid lines do not cover the frame. The first corner is
  // repeated to close it.
  const vec2 frame[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  for (int i = 0; i < 4; ++i) engine::DrawLine(image, frame[i], frame[i + 1], 1.5f, kFrame);
}

}  // namespace

double AxisTop(double value) {
  // Written as a negation so that NaN also ends here, before the logarithm.
  if (!(value > 0.0)) return 1.0;
  // For 37 the power is 10, and the first step that reaches it is 4, so the axis ends at 40. For
  // 87 only step 10 is enough, giving 100.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  // The tiny tolerance keeps a value that rounding put just above a step from jumping to the next
  // one.
  for (const double step : {1.0, 1.2, 1.6, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
    if (step * power >= value * (1.0 - 1e-9)) return step * power;
  return 10.0 * power;
}

engine::ImageRGBA DrawBalanceChart(const BalanceSummary& summary) {
  const Panel panels[] = {
      {"Money earned per play", vec4(0.95f, 0.7f, 0.15f, 1.f), false, [](const LevelSummary& l) { return l.money.mean; },
       [](const LevelSummary& l) { return &l.money; }},
      {"Upgrades bought per play", vec4(0.25f, 0.5f, 0.9f, 1.f), false, [](const LevelSummary& l) { return l.upgrades.mean; },
       [](const LevelSummary& l) { return &l.upgrades; }},
      {"Deaths, all runs", vec4(0.88f, 0.3f, 0.28f, 1.f), true,
       [](const LevelSummary& l) { return static_cast<double>(l.deaths); }, nullptr},
      {"Seconds per play", vec4(0.3f, 0.68f, 0.42f, 1.f), false, [](const LevelSummary& l) { return l.seconds.mean; },
       [](const LevelSummary& l) { return &l.seconds; }},
  };
  // At least one column, so a summary without levels does not divide by zero below.
  const float levels = static_cast<float>(std::max<std::size_t>(summary.levels.size(), 1));
  // 10 levels get 76 pixels each and an image 880 wide; 40 levels get 34 each and an image 1480
  // wide.
  const float levelWidth = std::max(kMinLevelWidth, kMinPlotWidth / levels);
  const int width = static_cast<int>(kLeft + levelWidth * levels + kRight);
  // The 4 is the number of entries in `panels` and must change with it; now the height is 80 + 4 *
  // 248 + 64 = 1136.
  const int height = static_cast<int>(kTop + 4.f * (kPanelGap + kPanelHeight) + kBottom);
  engine::ImageRGBA image(width, height);
  engine::Clear(image, kBackground);

  char title[128];
  std::snprintf(title, sizeof title, "Balance: %zu %s, %d levels played", summary.runs.size(),
                summary.runs.size() == 1 ? "run" : "runs", summary.plays);
  TextLeft(image, title, kLeft, 28.f, kTitle, kInk);
  TextLeft(image, "bars: the mean of every play; black lines: lowest to highest play", kLeft, 58.f, kText, kMuted);
  // Each pass moves past the gap and then the plot, so after the loop `top` is the bottom edge of
  // the last panel, where the level axis hangs.
  float top = kTop;
  for (const Panel& panel : panels) {
    top += kPanelGap;
    DrawPanel(image, summary, panel, top, kLeft, levelWidth);
    top += kPanelHeight;
  }
  // The shared level axis under the last panel: a level not won within its tries is red.
  for (std::size_t i = 0; i < summary.levels.size(); ++i) {
    const LevelSummary& level = summary.levels[i];
    const float centre = kLeft + levelWidth * (static_cast<float>(i) + 0.5f);
    const std::string number = std::to_string(level.level);
    engine::DrawTextCentred(image, engine::Font::Default(), number, {centre, top + 16.f}, kText,
                            level.unwonRuns.empty() ? kInk : kWarning);
  }
  const std::string axis = "level (red: not won within " + std::to_string(kTriesPerLevel) + " tries in some run; grey: no run played it)";
  TextLeft(image, axis, kLeft, top + 44.f, kText, kMuted);
  return image;
}

std::string WriteBalanceChart(const BalanceSummary& summary, const std::filesystem::path& png) {
  std::string why;
  if (!engine::WritePng(DrawBalanceChart(summary), png, &why)) return "'" + png.string() + "' could not be written: " + why;
  return {};
}

}  // namespace content::balance
