#pragma once
// Parameters: the key-value bag attached to an analytics event. Each of its three maps holds at most
// four entries; once a map is full, a further Set on it (even of a key it holds) is dropped with an
// error line.
// The maps are ordered by key, which is the order every adapter and log line lists them in.
#include <map>
#include <memory>
#include <string>

namespace TarselGames::Marketing {

class Parameters {
 public:
  static constexpr std::size_t MaxValuesPerType = 4;

  std::map<std::string, std::string> stringVals;
  std::map<std::string, int> intVals;
  std::map<std::string, double> doubleVals;
  std::string customData;

  static std::shared_ptr<Parameters> New() { return std::make_shared<Parameters>(); }

  Parameters& Set(const std::string& key, const std::string& value);
  Parameters& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
  Parameters& Set(const std::string& key, int value);
  Parameters& Set(const std::string& key, double value);
  Parameters& CustomString(std::string data);
};

// Bags travel shared: a caller's bag is the one the layer adds its entries to; none is a null pointer.
using ParametersPtr = std::shared_ptr<Parameters>;

}  // namespace TarselGames::Marketing
