#pragma once
// JsonLinesSink: the desktop's analytics sink. Appends one JSON object per record and line to a file
// (analytics.jsonl in the data directory), so a developer reads exactly what would have been sent:
//     {"time":12.5,"frame":750,"adapter":"Quomba","call":"LevelStarted","parameters":{"level":1,...}}
//
// - "time" is the engine's real-time clock in seconds, "frame" its frame counter.
// - Each line is written and flushed at once: a run that is killed keeps what it reported.
// - Rotation: a line that would take the file past maxBytes first moves the file to name.1.jsonl
//   (name.1 to name.2, ... up to `backups` older files; the oldest is dropped).
// - A failed open or write (full disk, read-only folder) drops that line, cutting any part of it that
//   reached the file (the file stays whole lines), and logs one warning that names the file and the reason; later failures stay quiet until a line is written again.
// Only a regular file is written; anything else at the path is a failure like the others.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

inline constexpr std::size_t kAnalyticsFileMaxBytes = std::size_t{2} << 20;
inline constexpr std::size_t kAnalyticsFileBackups = 3;

class JsonLinesSink final : public AnalyticsSink {
 public:
  explicit JsonLinesSink(std::filesystem::path file, std::size_t maxBytes = kAnalyticsFileMaxBytes,
                         std::size_t backups = kAnalyticsFileBackups);
  ~JsonLinesSink() override;
  JsonLinesSink(const JsonLinesSink&) = delete;
  JsonLinesSink& operator=(const JsonLinesSink&) = delete;

  void Record(std::string_view adapter, std::string_view call, const nlohmann::json& parameters) override;

  const std::filesystem::path& File() const { return file_; }
  std::size_t DroppedLines() const { return dropped_; }
  // The path of the n-th older file (1 is the newest backup).
  std::filesystem::path BackupPath(std::size_t n) const;

 private:
  bool Open(std::string& error);
  void Close();
  bool Rotate(std::string& error);
  void Fail(const std::string& error);

  std::filesystem::path file_;
  std::size_t maxBytes_;
  std::size_t backups_;
  int fd_ = -1;
  std::size_t size_ = 0;
  std::size_t dropped_ = 0;
  bool failing_ = false;
};

}  // namespace engine
