#include "engine/render/ImageRGBA.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <stb_image_write.h>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Writes every byte or says why not. O_NONBLOCK: a FIFO without a reader fails at once instead of
// holding the frame.
bool WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return Fail(why, std::string("cannot be opened for writing: ") + std::strerror(errno));
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (error == 0 && regular && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return true;
  // A cut-off PNG must not pass for a picture.
  if (regular) ::unlink(file.c_str());
  return Fail(why, std::string("write failed: ") + std::strerror(error));
}

}  // namespace

bool WritePng(const ImageRGBA& image, const std::filesystem::path& file, std::string* why) {
  if (image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
    return Fail(why, "there is no picture to write");
  // Only into a directory that is there: a mistyped path must not grow a tree of folders anywhere.
  const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) return Fail(why, "no such directory " + directory.string());
  // The frame is opaque: UI and overlay passes may leave alpha below 255, which viewers would show
  // as holes.
  std::vector<std::uint8_t> opaque = image.pixels;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  std::vector<std::uint8_t> png;
  if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, opaque.data(), image.width * 4) == 0)
    return Fail(why, "the picture could not be encoded");
  return WriteAll(file, png, why);
}

}  // namespace engine
