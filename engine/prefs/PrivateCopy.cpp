/*
 * Copies a store and its log under matching names, so SQLite opening the copy finds the log beside
 * it.
 */
#include "engine/prefs/PrivateCopy.h"

#include <stdlib.h>

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {
fs::path WalOf(const fs::path& file) { return fs::path(file.string() + "-wal"); }
}  // namespace

// A missing or unreadable log counts as none, because the size query then fails.
bool HasPendingLog(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(WalOf(file), ec);
  return !ec && size > 0;
}

bool PrivateCopy::Make(const fs::path& file, std::string& error) {
  Remove();
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "prefs-read-XXXXXX").string();
  // mkdtemp creates the directory and overwrites the X's in pattern with the name it chose.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    error = "no private directory to read the saves in";
    return false;
  }
  directory_ = pattern;
  const fs::path copy = directory_ / file.filename();
  fs::copy_file(file, copy, ec);
  if (!ec && fs::exists(WalOf(file))) fs::copy_file(WalOf(file), WalOf(copy), ec);
  if (ec) {
    error = "cannot copy the saves to read them: " + ec.message();
    // Drops a half-made copy; file_ is set only after both copies succeed.
    Remove();
    return false;
  }
  file_ = copy;
  return true;
}

void PrivateCopy::Remove() {
  if (directory_.empty()) return;
  std::error_code ec;
  fs::remove_all(directory_, ec);
  directory_.clear();
  file_.clear();
}

}  // namespace engine::prefs_detail
