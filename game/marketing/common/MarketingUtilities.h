#pragma once
// Helpers of the marketing layer.
#include <string>

#include "game/marketing/common/Parameters.h"

namespace TarselGames::Marketing::Utilities {

class MarketingUtilities {
 public:
  // "k:v, k:v" per map (strings, then ints, then doubles), the three groups written one directly
  // after the other; empty for no bag or an empty one.
  static std::string ParamsToString(const Parameters* parameters);
  static std::string ParamsToString(const ParametersPtr& parameters) { return ParamsToString(parameters.get()); }
};

}  // namespace TarselGames::Marketing::Utilities
