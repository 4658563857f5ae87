#pragma once
// The analytics summary (--analytics-summary FILE...): per level, how many runs started, completed
// and failed, and the median time of a run from its start to its end, read from analytics JSON-lines
// files (one device's analytics.jsonl, its rotated older files, or a folder of them from many
// devices). Only the publisher adapter's ("Quomba") level calls are counted, so a level call that
// reached both adapters counts once. In each file a run's end is paired with the last start of the
// same level before it; an end without a start counts but has no time.
//
// A file that cannot be read, or a line that is not an analytics record, is named on the error
// stream and skipped; the status is 1 when anything was skipped, else 0.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <vector>

namespace content {

struct LevelRunSummary {
  int started = 0;
  int completed = 0;
  int failed = 0;
  std::vector<double> runSeconds;
  double MedianSeconds() const;  // 0 when no run has a time
};

struct AnalyticsSummary {
  std::map<int, LevelRunSummary> levels;
  int filesRead = 0;
  int problems = 0;
};

AnalyticsSummary SummariseAnalytics(const std::vector<std::filesystem::path>& paths, std::ostream& errors);
void PrintAnalyticsSummary(const AnalyticsSummary& summary, std::ostream& out);
// Summarises and prints; returns the exit status.
int RunAnalyticsSummary(const std::vector<std::filesystem::path>& paths, std::ostream& out, std::ostream& errors);

}  // namespace content
