#pragma once
// ShaderPropertyID: the shader property names the game sets. The engine's materials take properties
// by name, so the identifier is the name itself.
#include <string_view>

namespace game {

struct ShaderPropertyID {
  static constexpr std::string_view _MainTex = "_MainTex";
  static constexpr std::string_view _Color = "_Color";
  static constexpr std::string_view _SecondaryColor = "_SecondaryColor";
  static constexpr std::string_view _DoubleColorMap = "_DoubleColorMap";
  // Global float pushed by the game manager.
  static constexpr std::string_view _BackgroundDesaturation = "_BackgroundDesaturation";
};

}  // namespace game
