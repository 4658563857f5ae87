#pragma once
// FullDisk: a folder whose disk a test can fill. A small tmpfs where the machine lets the test mount
// one (root with the right to mount); elsewhere a temporary folder, and Fill() lowers this process's
// file-size limit to 0, so every write to a regular file fails (EFBIG, where a full disk says ENOSPC).
// Free() gives the room back; the destructor frees, unmounts and removes the folder.
#include <filesystem>
#include <sys/resource.h>

namespace testing_support {

class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool IsSmallFileSystem() const { return mounted_; }
  void Fill();
  void Free();

 private:
  std::filesystem::path root_, path_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit previousLimit_{};
};

}  // namespace testing_support
