/*
 * Offers a folder that can run out of room in one of two ways, picked in the constructor by
 * whether the mount succeeds. Fill and Free follow that choice and may alternate.
 */
#include "tests/support/FullDisk.h"

#include <sys/mount.h>

#include <csignal>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

FullDisk::FullDisk() {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("dr-full-disk-" + std::to_string(rd()));
  std::filesystem::create_directories(root_);
  mounted_ = ::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=1m") == 0;
  path_ = root_ / "data";
  // Made after the mount, which would otherwise hide it.
  std::filesystem::create_directories(path_);
}

FullDisk::~FullDisk() {
  Free();
  if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void FullDisk::Fill() {
  if (mounted_) {
    std::ofstream filler(root_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block brings the write error out here, ending the loop.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    return;
  }
  if (limited_) return;
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
  getrlimit(RLIMIT_FSIZE, &previousLimit_);
  // Only the soft limit drops; the kept hard limit lets Free raise it again.
  const rlimit none{0, previousLimit_.rlim_max};
  limited_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
}

void FullDisk::Free() {
  if (mounted_) {
    std::error_code ec;
    std::filesystem::remove(root_ / "filler", ec);
  }
  if (limited_) setrlimit(RLIMIT_FSIZE, &previousLimit_);
  limited_ = false;
}

}  // namespace testing_support
