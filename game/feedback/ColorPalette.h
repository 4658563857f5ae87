#pragma once
// ColorPalette: a named list of colours (RGBA floats).
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace game {

struct ColorPalette {
  ColorPalette() = default;
  ColorPalette(std::string name, std::vector<engine::vec4> colors)
      : Name(std::move(name)), Colors(std::move(colors)), ColorsCount(static_cast<int>(Colors.size())) {}

  std::string Name;
  std::vector<engine::vec4> Colors;
  int ColorsCount = 0;
};

}  // namespace game
