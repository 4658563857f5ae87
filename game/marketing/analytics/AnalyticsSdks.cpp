/*
 * Turns each SDK call into one JSON object and hands it, with the adapter and call names, to the
 * engine's analytics sink. Both classes write through the same Send helper and hold no state, so
 * the order of calls shows only in the order of the records. Callers reach them through the two
 * factory functions at the end, as the abstract SDK types. The keys written here must match the
 * record shapes listed in the header.
 */
#include "game/marketing/analytics/AnalyticsSdks.h"

#include "engine/analytics/AnalyticsSink.h"

namespace TarselGames::Marketing::Analytics {

namespace {

using nlohmann::json;

void Send(const char* adapter, const char* call, const json& parameters) {
  engine::AnalyticsSink::Main().Record(adapter, call, parameters);
}

class SinkBrixelSdk final : public BrixelSdk {
 public:
  void Initialize() override { Send("Brixel", "Initialize", json::object()); }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                        const std::string& progression02) override {
    // The last branch takes whatever is neither Started nor Completed, so a status added to the
    // enum is recorded as "failed" until it has its own branch.
    const char* word = status == ProgressionStatus::Started     ? "started"
                       : status == ProgressionStatus::Completed ? "completed"
                                                                : "failed";
    Send("Brixel", "ProgressionEvent",
         {{"status", word}, {"progression01", progression01}, {"progression02", progression02}});
  }
  void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields) override {
    Send("Brixel", "CustomEvent", {{"name", name}, {"fields", fields}});
  }
};

// Each inner pair begins with a string, so nlohmann::json builds an object from the braces, not an
// array.
json LevelCall(int level, const QuombaParameters& parameters) {
  return {{"level", level}, {"parameters", parameters.Values()}, {"customData", parameters.CustomData()}};
}

class SinkQuombaSdk final : public QuombaSdk {
 public:
  void LevelStarted(int level, const QuombaParameters& p) override { Send("Quomba", "LevelStarted", LevelCall(level, p)); }
  void LevelCompleted(int level, const QuombaParameters& p) override {
    Send("Quomba", "LevelCompleted", LevelCall(level, p));
  }
  void LevelFailed(int level, const QuombaParameters& p) override { Send("Quomba", "LevelFailed", LevelCall(level, p)); }
  void Event(const std::string& name, int level, const std::optional<QuombaParameters>& p) override {
    // Without parameters both fields become JSON null, while an empty parameter object gives {}
    // and "". The json(...) around the custom text gives both branches of the conditional one
    // type.
    Send("Quomba", "Event",
         {{"name", name},
          {"level", level},
          {"parameters", p ? p->Values() : json()},
          {"customData", p ? json(p->CustomData()) : json()}});
  }
  void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                   const std::string& source) override {
    Send("Quomba", "Transaction",
         {{"type", type}, {"level", level}, {"amount", amount}, {"finalAmount", finalAmount}, {"source", source}});
  }
};

}  // namespace

std::shared_ptr<BrixelSdk> DesktopBrixelSdk() { return std::make_shared<SinkBrixelSdk>(); }
std::shared_ptr<QuombaSdk> DesktopQuombaSdk() { return std::make_shared<SinkQuombaSdk>(); }

}  // namespace TarselGames::Marketing::Analytics
