/*
 * Paints the interface icons from distance functions and lists them as recipes for the sprite
 * atlas. Within a painter, std::min joins shapes and std::max with a negated shape cuts one out.
 * Joining before FillOutlined gives the whole icon one outline, while separate calls give each
 * part its own. Sizes are mostly fractions of the cell, but outline widths and some margins are
 * fixed and do not scale with it.
 */
#include "content/templates/InterfaceIcons.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteArt.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;
using namespace engine::ui::art;

const vec4 kOutline = Rgb(0x1E1E28);

void PaintGear(const Cell& cell) {
  const vec2 c = CellSize(cell) * 0.5f;
  const float s = c.x;
  const auto gear = [&](vec2 p) {
    float d = Circle(p, c, s * 0.62f);
    for (int i = 0; i < 8; ++i) {
      // Turning the sample by 45 degrees per step lets the one tooth drawn at the top serve for
      // all eight.
      const vec2 q = Rotate(p, c, static_cast<float>(i) * kPi / 4.f);
      d = std::min(d, RoundedBox(q, c - vec2(0.f, s * 0.7f), vec2(s * 0.13f, s * 0.16f), s * 0.04f));
    }
    // Cuts the hub hole last, after the teeth are joined, so nothing added before can fill it.
    return std::max(d, -Circle(p, c, s * 0.26f));
  };
  Fill(cell, gear, Rgb(0xFFFFFF));
}

void PaintBolt(const Cell& cell) {
  const vec2 z = CellSize(cell);
  const auto bolt = [&](vec2 p) {
    // The second triangle is the first turned by half a turn about the centre. They overlap
    // between 0.42 and 0.58 of the height, which makes the zigzag.
    return std::min(Triangle(p, {z.x * 0.62f, z.y * 0.04f}, {z.x * 0.2f, z.y * 0.58f}, {z.x * 0.55f, z.y * 0.58f}),
                    Triangle(p, {z.x * 0.38f, z.y * 0.96f}, {z.x * 0.8f, z.y * 0.42f}, {z.x * 0.45f, z.y * 0.42f}));
  };
  FillOutlined(cell, bolt, Rgb(0xFFD23A), kOutline, 3.f);
}

void PaintChevrons(const Cell& cell) {
  const vec2 z = CellSize(cell);
  for (int i = 0; i < 3; ++i) {
    // Left ends at 0.2, 0.44 and 0.68 of the width. The last point reaches 0.88, or 0.95 with the
    // stroke's radius, so a wider step would run out of the cell.
    const float x = z.x * (0.2f + 0.24f * static_cast<float>(i));
    const auto chevron = [&](vec2 p) {
      return std::min(Capsule(p, {x, z.y * 0.25f}, {x + z.x * 0.2f, z.y * 0.5f}, z.x * 0.07f),
                      Capsule(p, {x + z.x * 0.2f, z.y * 0.5f}, {x, z.y * 0.75f}, z.x * 0.07f));
    };
    FillOutlined(cell, chevron, Rgb(0xFFB030), kOutline, 2.5f);
  }
}

// Each smaller disc covers the middle of the one before and leaves a ring, so the fills must go
// from large to small.
void PaintTarget(const Cell& cell) {
  const vec2 c = CellSize(cell) * 0.5f;
  const float r = c.x - 3.f;
  Fill(cell, [&](vec2 p) { return Circle(p, c, r); }, kOutline);
  Fill(cell, [&](vec2 p) { return Circle(p, c, r * 0.9f); }, Rgb(0xFFFFFF));
  Fill(cell, [&](vec2 p) { return Circle(p, c, r * 0.68f); }, Rgb(0x2FB85A));
  Fill(cell, [&](vec2 p) { return Circle(p, c, r * 0.46f); }, Rgb(0xFFFFFF));
  Fill(cell, [&](vec2 p) { return Circle(p, c, r * 0.24f); }, Rgb(0x2FB85A));
}

void PaintCoinStack(const Cell& cell) {
  const vec2 z = CellSize(cell);
  for (int i = 0; i < 3; ++i) {
    // Runs from the bottom up, at 0.78, 0.58 and 0.38 of the height, so each coin's outline lies
    // over the coin below and keeps them apart.
    const vec2 centre(z.x * 0.5f, z.y * (0.78f - 0.2f * static_cast<float>(i)));
    const auto coin = [&](vec2 p) { return RoundedBox(p, centre, vec2(z.x * 0.36f, z.y * 0.1f), z.y * 0.09f); };
    FillOutlined(cell, coin, Rgb(0xF6C431), kOutline, 2.5f);
  }
}

void PaintUpArrow(const Cell& cell) {
  const vec2 z = CellSize(cell);
  const auto arrow = [&](vec2 p) {
    // The shaft starts at 0.44 of the height, above the head's base at 0.5; the overlap keeps the
    // outline from crossing between them.
    return std::min(Triangle(p, {z.x * 0.5f, z.y * 0.06f}, {z.x * 0.1f, z.y * 0.5f}, {z.x * 0.9f, z.y * 0.5f}),
                    RoundedBox(p, {z.x * 0.5f, z.y * 0.68f}, vec2(z.x * 0.17f, z.y * 0.24f), z.x * 0.04f));
  };
  FillOutlined(cell, arrow, Rgb(0xB070FF), kOutline, 3.f);
}

// The settings switch: a rounded track, green with the knob right while on, grey with it left while off.
void PaintSwitch(const Cell& cell, bool on) {
  const vec2 z = CellSize(cell);
  const float r = z.y * 0.5f;
  // The corner radius equals the half height left after the inset of 2, so the ends are full half
  // circles: 46 for a cell 96 high.
  const auto track = [&](vec2 p) { return RoundedBox(p, z * 0.5f, z * 0.5f - 2.f, r - 2.f); };
  Fill(cell, track, on ? Rgb(0x38BD54) : Rgb(0x8C919F));
  // The knob sits half a height in from its end, at x = 152 when on and 48 when off in a cell of
  // 200 x 96.
  const vec2 knob(on ? z.x - r : r, z.y * 0.5f);
  // The shadow is the knob's own circle 3 lower, painted first so that only its lower rim shows.
  Fill(cell, [&](vec2 p) { return Circle(p, knob + vec2(0.f, 3.f), r * 0.78f); }, Rgb(0x000000, 0.18f));
  Fill(cell, [&](vec2 p) { return Circle(p, knob, r * 0.78f); }, Rgb(0xFFFFFF));
}

}  // namespace

// The names are looked up as text: IconForUpgrade returns the "icon_" ones, so a rename has to be
// made in both places.
void AddInterfaceIconRecipes(std::vector<engine::ui::SpriteRecipe>& recipes) {
  recipes.push_back({"gear", 96, 96, {}, PaintGear});
  recipes.push_back({"icon_power", 96, 96, {}, PaintBolt});
  recipes.push_back({"icon_rate", 96, 96, {}, PaintChevrons});
  recipes.push_back({"icon_range", 96, 96, {}, PaintTarget});
  recipes.push_back({"icon_income", 96, 96, {}, PaintCoinStack});
  recipes.push_back({"icon_evolve", 96, 96, {}, PaintUpArrow});
  recipes.push_back({"switch_on", 200, 96, {}, [](const Cell& c) { PaintSwitch(c, true); }});
  recipes.push_back({"switch_off", 200, 96, {}, [](const Cell& c) { PaintSwitch(c, false); }});
}

// Matches the whole key exactly, with case; a new upgrade needs a line here and a recipe above.
std::string IconForUpgrade(std::string_view upgradeKey) {
  if (upgradeKey == "PowerUpgradeItem") return "icon_power";
  if (upgradeKey == "RateUpgradeItem") return "icon_rate";
  if (upgradeKey == "RangeUpgradeItem") return "icon_range";
  if (upgradeKey == "IncomeUpgradeItem") return "icon_income";
  if (upgradeKey == "EvolveUpgradeItem") return "icon_evolve";
  return {};
}

}  // namespace content
