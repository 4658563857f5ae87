/*
 * Expands the given paths into files, folds every file's records into one shared AnalyticsSummary
 * and prints that as a table. Reading goes on past bad input: each unreadable file or bad line is
 * named on the error stream and raises the problems count, and that count alone decides the exit
 * status. Medians are not stored; the printer asks each level for its own from the collected run
 * times.
 */
#include "content/load/AnalyticsSummary.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

namespace content {

namespace {

constexpr const char* kCountedAdapter = "Quomba";

// A path that is not a folder is handed back as it is, even when nothing exists there, so that
// ReadFile reports it. A folder gives only the .jsonl files directly inside it; one without any is
// mentioned but does not count as a problem.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& path, std::ostream& errors, int& problems) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".jsonl") files.push_back(entry.path());
  if (ec) {
    errors << path.string() << ": cannot be listed: " << ec.message() << "\n";
    ++problems;
  }
  // Directory order is unspecified; sorting keeps the order of the messages the same from run to
  // run.
  std::sort(files.begin(), files.end());
  if (files.empty() && !ec) errors << path.string() << ": no .jsonl files in this folder\n";
  return files;
}

void ReadFile(const std::filesystem::path& file, AnalyticsSummary& summary, std::ostream& errors) {
  std::string error;
  const std::optional<std::string> text = engine::ReadDataFile(file, error);
  if (!text) {
    errors << file.string() << ": " << error << "\n";
    ++summary.problems;
    return;
  }
  ++summary.filesRead;
  // Local to this call, so a start in one file is never paired with an end in another.
  std::map<int, double> openStarts;  // level -> time of its last unmatched start
  std::size_t lineNumber = 0, begin = 0;
  while (begin < text->size()) {
    std::size_t end = text->find('\n', begin);
    if (end == std::string::npos) end = text->size();
    const std::string_view line(text->data() + begin, end - begin);
    // When the last line has no newline, end is the text's size, so this steps past it and ends
    // the loop.
    begin = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    // With exceptions off, a broken line gives a discarded value, which is not an object and fails
    // the shape check below.
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    const bool shaped = record.is_object() && record.value("adapter", nlohmann::json()).is_string() &&
                        record.value("call", nlohmann::json()).is_string() &&
                        record.value("time", nlohmann::json()).is_number();
    if (!shaped) {
      errors << file.string() << ":" << lineNumber << ": not an analytics record; skipped\n";
      ++summary.problems;
      continue;
    }
    if (record["adapter"] != kCountedAdapter) continue;
    const std::string call = record["call"];
    if (call != "LevelStarted" && call != "LevelCompleted" && call != "LevelFailed") continue;
    const nlohmann::json level = record.value("parameters", nlohmann::json::object()).value("level", nlohmann::json());
    if (!level.is_number_integer()) {
      errors << file.string() << ":" << lineNumber << ": a level call without a level number; skipped\n";
      ++summary.problems;
      continue;
    }
    const int number = level.get<int>();
    const double time = record["time"].get<double>();
    LevelRunSummary& runs = summary.levels[number];
    if (call == "LevelStarted") {
      ++runs.started;
      // A second start replaces the first: starts at 100 and 130 and an end at 170 give one run of
      // 40 seconds.
      openStarts[number] = time;
      continue;
    }
    ++(call == "LevelCompleted" ? runs.completed : runs.failed);
    if (auto open = openStarts.find(number); open != openStarts.end()) {
      runs.runSeconds.push_back(time - open->second);
      // Each start serves one end; a further end without a new start raises its count but adds no
      // time.
      openStarts.erase(open);
    }
  }
}

}  // namespace

// Sorts a copy, so runSeconds keeps its order. An even count averages the middle two: 10, 20, 30,
// 50 gives 25.
double LevelRunSummary::MedianSeconds() const {
  if (runSeconds.empty()) return 0.0;
  std::vector<double> sorted = runSeconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t mid = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2.0;
}

AnalyticsSummary SummariseAnalytics(const std::vector<std::filesystem::path>& paths, std::ostream& errors) {
  AnalyticsSummary summary;
  for (const auto& path : paths)
    for (const auto& file : FilesOf(path, errors, summary.problems)) ReadFile(file, summary, errors);
  return summary;
}

void PrintAnalyticsSummary(const AnalyticsSummary& summary, std::ostream& out) {
  out << "analytics summary of " << summary.filesRead << (summary.filesRead == 1 ? " file" : " files") << "\n";
  if (summary.levels.empty()) {
    out << "no level runs found\n";
    return;
  }
  out << "level  started  completed  failed  median time (s)\n";
  // The map is ordered by level number, so rows come out ascending; the widths in the format match
  // the heading above.
  for (const auto& [level, runs] : summary.levels) {
    char row[96];
    std::snprintf(row, sizeof row, "%5d  %7d  %9d  %6d  %15.1f\n", level, runs.started, runs.completed, runs.failed,
                  runs.MedianSeconds());
    out << row;
  }
}

int RunAnalyticsSummary(const std::vector<std::filesystem::path>& paths, std::ostream& out, std::ostream& errors) {
  const AnalyticsSummary summary = SummariseAnalytics(paths, errors);
  PrintAnalyticsSummary(summary, out);
  return summary.problems == 0 ? 0 : 1;
}

}  // namespace content
