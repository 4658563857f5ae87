/*
 * Turns an event's parameter bag into one line of text, map by map; customData is left out.
 */
#include "game/marketing/common/MarketingUtilities.h"

#include "engine/core/Log.h"

namespace TarselGames::Marketing::Utilities {

namespace {
template <typename Map>
void Append(std::string& text, const Map& map) {
  // The flag restarts for each map, so strings a=x, b=y and int n=3 give "a:x, b:yn:3".
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) text += ", ";
    first = false;
    text += engine::Str(key, ":", value);
  }
}
}  // namespace

std::string MarketingUtilities::ParamsToString(const Parameters* parameters) {
  std::string text;
  if (!parameters) return text;
  Append(text, parameters->stringVals);
  Append(text, parameters->intVals);
  Append(text, parameters->doubleVals);
  return text;
}

}  // namespace TarselGames::Marketing::Utilities
