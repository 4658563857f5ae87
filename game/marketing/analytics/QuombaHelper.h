#pragma once
// QuombaHelper: the layer's parameter bag as the publisher SDK's parameter object (same keys, each
// value with its own type, the custom text as the object's custom string); none for none.
#include <optional>

#include "game/marketing/analytics/AnalyticsSdks.h"
#include "game/marketing/common/Parameters.h"

namespace TarselGames::Marketing::Analytics {

class QuombaHelper {
 public:
  static std::optional<QuombaParameters> ConvertForQuomba(const Parameters* parameters);
};

}  // namespace TarselGames::Marketing::Analytics
