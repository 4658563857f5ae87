/*
 * Holds the process's one sink, which is never null, so Main can dereference it unchecked.
 */
#include "engine/analytics/AnalyticsSink.h"

namespace engine {

namespace {
std::unique_ptr<AnalyticsSink>& Installed() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<NullAnalyticsSink>();
  return sink;
}
}  // namespace

AnalyticsSink& AnalyticsSink::Main() { return *Installed(); }

std::unique_ptr<AnalyticsSink> AnalyticsSink::Install(std::unique_ptr<AnalyticsSink> sink) {
  if (!sink) sink = std::make_unique<NullAnalyticsSink>();
  // After the swap `sink` holds the previous sink, whose ownership passes to the caller.
  std::swap(Installed(), sink);
  return sink;
}

}  // namespace engine
