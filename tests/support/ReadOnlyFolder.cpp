/*
 * Makes an unwritable folder by mount or by permission bits, depending on the effective user, and
 * undoes the chosen way on destruction.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <sys/mount.h>
#include <unistd.h>

#include <random>
#include <string>

namespace testing_support {

ReadOnlyFolder::ReadOnlyFolder() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("dr-read-only-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
  if (geteuid() == 0) {
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    available_ = mounted_;
  } else {
    // Read and execute stay, so the folder can still be listed and entered.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    available_ = true;
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  std::error_code ec;
  // Unmounting comes first because a mount point cannot be removed.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  else std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
