/*
 * Picks one suffix that is free for the main file and both side files, then renames the main file
 * before the others, so a failed first rename leaves all of them in place.
 */
#include "engine/prefs/MoveAside.h"

#include <array>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {
constexpr std::array<const char*, 2> kSideSuffixes = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return file.parent_path() / (file.filename().string() + suffix);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  // Looks at the link itself, not its target, so a dangling symlink still counts as a taken name.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The first stamp whose main file and side files are all free.
std::string FreeSuffix(const fs::path& file, const std::string& stamp) {
  for (int n = 1;; ++n) {
    std::string suffix = ".corrupt-";
    suffix += stamp;
    // The first try has no number; the second, n = 2, gives ".corrupt-<stamp>-2", and the side
    // names add "-wal" or "-shm" after that.
    if (n > 1) suffix += engine::Str("-", n);
    bool taken = Exists(WithSuffix(file, suffix));
    for (const char* side : kSideSuffixes) taken = taken || Exists(WithSuffix(file, suffix + side));
    if (!taken) return suffix;
  }
}
}  // namespace

std::string TimestampText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  // A four-digit year gives 15 characters plus the terminator, well within the buffer.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

MoveAsideResult MoveAside(const fs::path& file, std::time_t when) {
  MoveAsideResult result;
  const std::string suffix = FreeSuffix(file, TimestampText(when));
  const fs::path target = WithSuffix(file, suffix);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    result.error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return result;
  }
  for (const char* side : kSideSuffixes) {
    const fs::path sideFile = WithSuffix(file, side);
    if (!Exists(sideFile)) continue;
    fs::rename(sideFile, WithSuffix(file, suffix + side), ec);
    if (ec) {
      // A side file that cannot be moved must still not reach the fresh store.
      fs::remove(sideFile, ec);
      // The remove call has overwritten ec, so this tests the removal, not the rename; a
      // successful removal lets the loop go on.
      if (ec) {
        result.error = "cannot move or remove " + sideFile.string() + ": " + ec.message();
        return result;
      }
    }
  }
  result.ok = true;
  result.movedTo = target;
  return result;
}

}  // namespace engine::prefs_detail
