/*
 * Paints the coin and the swords as code and hands them to the sprite atlas together with the
 * interface icons. A painter describes a shape as a function giving the distance from a point to
 * its edge, negative inside, and Fill colours the cell from it. Layers go on from back to front,
 * so the order of the Fill calls decides what stays visible. Nothing is painted while the recipes
 * are collected; they carry the painters along for the atlas to call.
 */
#include "content/templates/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/templates/InterfaceIcons.h"
#include "engine/ui/SpriteAtlas.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;
using namespace engine::ui::art;

// LookOfLevel fills this by position, so the order of the fields must match its rows.
struct SwordLook {
  vec4 blade, edge, guard, grip;
  // The width is half the blade's breadth: PaintSword draws from c.x - w to c.x + w, so 0.1 in a
  // cell 96 wide gives a blade 19.2 across.
  float length, width;  // blade, in cell fractions
  bool gem;
};

// The default row is level 5, since PaintSword clamps the level to 1..5 before asking.
SwordLook LookOfLevel(int level) {
  switch (level) {
    case 1: return {Rgb(0xB8C2CC), Rgb(0xE8EEF2), Rgb(0x7A5230), Rgb(0x5A3A20), 0.50f, 0.065f, false};
    case 2: return {Rgb(0xD9894A), Rgb(0xF6C08A), Rgb(0x8C8C8C), Rgb(0x40302A), 0.55f, 0.075f, false};
    case 3: return {Rgb(0x3F8FE8), Rgb(0xA8D4FF), Rgb(0xE8B923), Rgb(0x2A2F4A), 0.60f, 0.080f, true};
    case 4: return {Rgb(0x9B4FE0), Rgb(0xD9B3FF), Rgb(0xE8B923), Rgb(0x301C40), 0.64f, 0.090f, true};
    default: return {Rgb(0xF2B01E), Rgb(0xFFF0A0), Rgb(0xE0402A), Rgb(0x5A1010), 0.68f, 0.100f, true};
  }
}

void PaintCoin(const Cell& cell) {
  const vec2 c = CellSize(cell) * 0.5f;
  const float r = c.x - 1.5f;
  Fill(cell, [&](vec2 p) { return Circle(p, c, r); }, Rgb(0xB8760E));
  Fill(cell, [&](vec2 p) { return Circle(p, c - vec2(0.f, r * 0.06f), r * 0.86f); }, Rgb(0xF6C431));
  // Taking the absolute distance and subtracting a thickness turns a disc into a ring, here from
  // 0.57 r to 0.67 r.
  Fill(cell, [&](vec2 p) { return std::abs(Circle(p, c, r * 0.62f)) - r * 0.05f; }, Rgb(0xD99A1C));
  // The coin's mark: a bold vertical bar with two short crossbars.
  Fill(cell, [&](vec2 p) { return RoundedBox(p, c, vec2(r * 0.11f, r * 0.38f), r * 0.06f); }, Rgb(0xC7850F));
  Fill(cell, [&](vec2 p) { return RoundedBox(p, c, vec2(r * 0.26f, r * 0.07f), r * 0.05f); }, Rgb(0xC7850F));
  Fill(cell, [&](vec2 p) { return Capsule(p, c + vec2(-r * 0.55f, -r * 0.35f), c + vec2(-r * 0.3f, -r * 0.6f), r * 0.07f); },
       vec4(1.f, 1.f, 1.f, 0.7f));
}

void PaintSword(const Cell& cell, int level) {
  const SwordLook look = LookOfLevel(std::clamp(level, 1, kSwordIconLevels));
  const vec2 size = CellSize(cell);
  const float s = size.x;
  const vec2 c = size * 0.5f;
  const float angle = -kPi / 4.f;  // blade points to the top-right
  // In the sword's own frame: u along the blade (up is negative y), the guard at y = guardY.
  const float guardY = s * 0.70f;
  // y grows downward, so the tip has the smaller y. At level 1 in a cell of 96 the guard lies at
  // 67.2 and the tip at 19.2.
  const float tipY = guardY - look.length * s;
  const float w = look.width * s;
  const auto blade = [&](vec2 p) {
    // The sample point is turned back instead of the sword being turned, so the shapes below can
    // be written for an upright sword.
    const vec2 q = Rotate(p, c, -angle);
    // The body stops two half-widths short of the tip, where the triangle takes over; the
    // triangle's base reaches 0.5 into the body so that no seam shows.
    const float body = RoundedBox(q, vec2(c.x, (guardY + tipY + w * 2.f) * 0.5f), vec2(w, (guardY - tipY - w * 2.f) * 0.5f), 1.f);
    const float tip = Triangle(q, vec2(c.x - w, tipY + w * 2.f + 0.5f), vec2(c.x, tipY), vec2(c.x + w, tipY + w * 2.f + 0.5f));
    return std::min(body, tip);
  };
  const auto guard = [&](vec2 p) {
    const vec2 q = Rotate(p, c, -angle);
    return RoundedBox(q, vec2(c.x, guardY), vec2(w * 2.6f, s * 0.035f), s * 0.02f);
  };
  const auto grip = [&](vec2 p) {
    const vec2 q = Rotate(p, c, -angle);
    return std::min(Capsule(q, vec2(c.x, guardY), vec2(c.x, guardY + s * 0.16f), s * 0.035f),
                    Circle(q, vec2(c.x, guardY + s * 0.2f), s * 0.05f));
  };
  const vec4 outline = Rgb(0x1E1E28);
  const auto whole = [&](vec2 p) { return std::min(std::min(blade(p), guard(p)), grip(p)); };
  // Subtracting 2 grows the joined shape by 2 all round. It is painted first, so the later fills
  // leave just the rim of it showing.
  Fill(cell, [&](vec2 p) { return whole(p) - 2.f; }, outline);
  Fill(cell, grip, look.grip);
  Fill(cell, blade, look.blade);
  // A bright edge along one side of the blade.
  Fill(cell, [&](vec2 p) {
    const vec2 q = Rotate(p, c, -angle);
    // The larger of two distances keeps the area common to both: the blade, and everything left of
    // c.x - 0.2 w. That is 0.8 w of a blade 2 w across.
    return std::max(blade(p), q.x - c.x + w * 0.2f);
  }, look.edge);
  Fill(cell, guard, look.guard);
  if (look.gem) {
    // A circle looks the same at any angle, so its centre alone is turned, forward this time, from
    // the upright sword to the drawn one.
    const vec2 gemCentre = Rotate(vec2(c.x, guardY), c, angle);
    Fill(cell, [&](vec2 p) { return Circle(p, gemCentre, s * 0.035f); }, Rgb(0xE82850));
  }
}

}  // namespace

void HandInGameSprites() {
  std::vector<engine::ui::SpriteRecipe> recipes;
  recipes.push_back({"coin", 64, 64, {}, PaintCoin});
  // The level is captured by value because the loop variable is gone by the time the painter runs.
  for (int level = 1; level <= kSwordIconLevels; ++level)
    recipes.push_back({"sword_" + std::to_string(level), 96, 96, {}, [level](const Cell& c) { PaintSword(c, level); }});
  AddInterfaceIconRecipes(recipes);
  engine::ui::SpriteAtlas::HandIn(std::move(recipes));
}

}  // namespace content
