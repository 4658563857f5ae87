/*
 * Opens first and then examines the open descriptor, so the type and size belong to the very file
 * that is read. The reported size is only a first guess: the loop reads until end of file and
 * applies the cap to the bytes received.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Closes the descriptor on every way out of ReadDataFile, exceptions included; copying is deleted
// so that it is closed once.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// 4194304 gives "4 MiB", while 5000 gives "5000 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return Str(bytes >> 20, " MiB");
  return Str(bytes, " bytes");
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes) {
  error.clear();
  try {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
      const int e = errno;
      error = Str("cannot be opened: ", e == ENOENT ? "no such file" : std::strerror(e));
      return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
      error = Str("cannot be opened: ", std::strerror(errno));
      return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
      error = "is a directory, not a file";
      return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "is not a regular file";
      return std::nullopt;
    }
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
      error = Str("is larger than ", SizeText(maxBytes), " (", info.st_size, " bytes)");
      return std::nullopt;
    }
    std::string text;
    // Some files, such as those in /proc, report size 0 yet have content, so they start with a
    // 4096-byte buffer.
    text.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 4096);
    std::size_t used = 0;
    for (;;) {
      // One byte past the cap tells a file that grew too large from one that fits exactly.
      if (used == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
      const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
      if (n < 0) {
        // A signal came before any data; `used` is unchanged, so the same read is tried again.
        if (errno == EINTR) continue;
        error = Str("read error: ", std::strerror(errno));
        return std::nullopt;
      }
      // Only a read of 0 bytes ends the loop: a 100-byte file fills its buffer, which grows to
      // 200, and the next read finds the end.
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
      if (used > maxBytes) {
        error = Str("is larger than ", SizeText(maxBytes));
        return std::nullopt;
      }
    }
    text.resize(used);
    return text;
  } catch (const std::exception& e) {  // out of memory while growing the buffer
    error = Str("read error: ", e.what());
    return std::nullopt;
  }
}

}  // namespace engine
