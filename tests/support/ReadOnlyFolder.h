#pragma once
// ReadOnlyFolder: a folder the game may not write. For a user other than root, an empty temporary
// folder without write permission; root writes through permission bits, so for root a read-only
// tmpfs where the machine lets the test mount one. Available() is false when neither can be had.
#include <filesystem>

namespace testing_support {

class ReadOnlyFolder {
 public:
  ReadOnlyFolder();
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool Available() const { return available_; }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  bool available_ = false;
};

}  // namespace testing_support
