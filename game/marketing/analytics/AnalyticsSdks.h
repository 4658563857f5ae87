#pragma once
// The two analytics SDKs the adapters talk to, as the small surfaces the adapters use, and their
// desktop stand-ins, which write every call with all of its parameters to the engine's analytics
// sink (analytics.jsonl in the data directory), under the adapter names "Brixel" and "Quomba".
//
// Record shapes (the "parameters" object of each line):
//   Brixel Initialize            {}
//   Brixel ProgressionEvent      {"status": "started"|"completed"|"failed", "progression01": "<level>", "progression02": "<id>"}
//   Brixel CustomEvent           {"name": ..., "fields": {"LevelIndex": "<level>", ...texts}}
//   Quomba LevelStarted|LevelCompleted|LevelFailed   {"level": N, "parameters": {...}, "customData": "..."}
//   Quomba Event                 {"name": ..., "level": N, "parameters": {...} or null, "customData": ...}
//   Quomba Transaction           {"type": ..., "level": N, "amount": N, "finalAmount": N, "source": ...}
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace TarselGames::Marketing::Analytics {

// The publisher SDK's parameter object: typed values by key and one custom text.
class QuombaParameters {
 public:
  void SetString(const std::string& key, const std::string& value) { _values[key] = value; }
  void SetInt(const std::string& key, int value) { _values[key] = value; }
  void SetDouble(const std::string& key, double value) { _values[key] = value; }
  void SetCustomString(std::string data) { _customData = std::move(data); }

  const nlohmann::json& Values() const { return _values; }
  const std::string& CustomData() const { return _customData; }

 private:
  nlohmann::json _values = nlohmann::json::object();
  std::string _customData;
};

class BrixelSdk {
 public:
  enum class ProgressionStatus { Started, Completed, Failed };
  virtual ~BrixelSdk() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                const std::string& progression02) = 0;
  virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields) = 0;
};

class QuombaSdk {
 public:
  virtual ~QuombaSdk() = default;
  virtual void LevelStarted(int level, const QuombaParameters& parameters) = 0;
  virtual void LevelCompleted(int level, const QuombaParameters& parameters) = 0;
  virtual void LevelFailed(int level, const QuombaParameters& parameters) = 0;
  virtual void Event(const std::string& name, int level, const std::optional<QuombaParameters>& parameters) = 0;
  virtual void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                           const std::string& source) = 0;
};

// The desktop stand-ins over engine::AnalyticsSink::Main().
std::shared_ptr<BrixelSdk> DesktopBrixelSdk();
std::shared_ptr<QuombaSdk> DesktopQuombaSdk();

}  // namespace TarselGames::Marketing::Analytics
