#pragma once
// AnalyticsSink: where the analytics SDK stand-ins send what a phone would send to its services.
//
// Features:
// - One record per SDK call: the adapter's name, the call's name and every parameter of the call.
//   The sink stamps each record with the engine's real-time clock and frame counter.
// - Main() is the run's sink; until the app installs one it is the null sink, so tests and tools
//   that never ask for analytics write nothing.
// - Backends: NullAnalyticsSink (drops everything; `--analytics off`) and JsonLinesSink (one JSON
//   line per record in a file, JsonLinesSink.h).
// Writing never throws and never stops the game: a backend that cannot write says so itself.
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // `parameters` is a JSON object of the call's parameters, in the call's own names.
  virtual void Record(std::string_view adapter, std::string_view call, const nlohmann::json& parameters) = 0;

  static AnalyticsSink& Main();
  // Makes `sink` the run's sink (null puts the null sink back); returns the one it replaces.
  static std::unique_ptr<AnalyticsSink> Install(std::unique_ptr<AnalyticsSink> sink);
};

class NullAnalyticsSink final : public AnalyticsSink {
 public:
  void Record(std::string_view, std::string_view, const nlohmann::json&) override {}
};

}  // namespace engine
