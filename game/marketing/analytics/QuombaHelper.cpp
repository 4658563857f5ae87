/*
 * Copies a parameter bag, which it only reads, into a new publisher SDK object.
 */
#include "game/marketing/analytics/QuombaHelper.h"

namespace TarselGames::Marketing::Analytics {

std::optional<QuombaParameters> QuombaHelper::ConvertForQuomba(const Parameters* parameters) {
  if (!parameters) return std::nullopt;
  QuombaParameters converted;
  // The setters overwrite, so a key found in several maps keeps its last value: double over int,
  // int over text.
  for (const auto& [key, value] : parameters->stringVals) converted.SetString(key, value);
  for (const auto& [key, value] : parameters->intVals) converted.SetInt(key, value);
  for (const auto& [key, value] : parameters->doubleVals) converted.SetDouble(key, value);
  converted.SetCustomString(parameters->customData);
  return converted;
}

}  // namespace TarselGames::Marketing::Analytics
