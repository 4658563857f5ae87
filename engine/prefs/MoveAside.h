#pragma once
// MoveAside: puts a damaged database file (and its WAL and shared-memory side files) out of the
// way, so a fresh store can start at the same path and nothing of the old one is lost.
//
// "<dir>/<name>" becomes "<dir>/<name>.corrupt-<YYYYmmdd-HHMMSS>" (local time); its side files
// "<name>-wal" and "<name>-shm" follow as "<name>.corrupt-<stamp>-wal" / "-shm", so SQLite still
// pairs them with the moved copy. A name already taken gets "-2", "-3", ... after the stamp.
// A leftover WAL must never meet the fresh store: SQLite would replay it into the new file.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine::prefs_detail {

struct MoveAsideResult {
  bool ok = false;
  std::filesystem::path movedTo;  // the main file's new path when ok
  std::string error;              // why not, otherwise
};

// "YYYYmmdd-HHMMSS" of `when` in local time.
std::string TimestampText(std::time_t when);
MoveAsideResult MoveAside(const std::filesystem::path& file, std::time_t when);

}  // namespace engine::prefs_detail
