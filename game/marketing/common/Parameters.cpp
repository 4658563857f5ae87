#include "game/marketing/common/Parameters.h"

#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing {

namespace {
template <typename Map, typename V>
void Put(Map& map, const std::string& key, V value) {
  if (map.size() < Parameters::MaxValuesPerType) {
    map[key] = std::move(value);
    return;
  }
  // The same text for all three maps: it is what the layer has always said.
  SDKLog::Error("You cannot set more than 4 string values for event parameters.");
}
}  // namespace

Parameters& Parameters::Set(const std::string& key, const std::string& value) {
  Put(stringVals, key, value);
  return *this;
}
Parameters& Parameters::Set(const std::string& key, int value) {
  Put(intVals, key, value);
  return *this;
}
Parameters& Parameters::Set(const std::string& key, double value) {
  Put(doubleVals, key, value);
  return *this;
}
Parameters& Parameters::CustomString(std::string data) {
  customData = std::move(data);
  return *this;
}

}  // namespace TarselGames::Marketing
