#pragma once
// PrivateCopy: a store and its write-ahead log copied into a fresh directory of our own, so the
// newest saves can be read where SQLite cannot make the WAL's shared-memory file beside the
// original (a read-only data directory after a kill left a "-wal" without its "-shm").
// The directory goes with the object.
#include <filesystem>
#include <string>

namespace engine::prefs_detail {

class PrivateCopy {
 public:
  PrivateCopy() = default;
  ~PrivateCopy() { Remove(); }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  // Copies `file` and "<file>-wal" (the one that exists); false with `error` set when it cannot.
  bool Make(const std::filesystem::path& file, std::string& error);
  void Remove();
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path directory_;
  std::filesystem::path file_;
};

// True when "<file>-wal" exists and holds anything: the newest saves may be only there.
bool HasPendingLog(const std::filesystem::path& file);

}  // namespace engine::prefs_detail
