#include "engine/analytics/JsonLinesSink.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

JsonLinesSink::JsonLinesSink(std::filesystem::path file, std::size_t maxBytes, std::size_t backups)
    : file_(std::move(file)), maxBytes_(maxBytes), backups_(backups) {}

JsonLinesSink::~JsonLinesSink() { Close(); }

std::filesystem::path JsonLinesSink::BackupPath(std::size_t n) const {
  std::filesystem::path backup = file_;
  backup.replace_extension(Str(".", n, file_.extension().string()));
  return backup;
}

void JsonLinesSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool JsonLinesSink::Open(std::string& error) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  const auto status = std::filesystem::status(file_, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "it is not a regular file";
    return false;
  }
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  const auto size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : static_cast<std::size_t>(size);
  return true;
}

bool JsonLinesSink::Rotate(std::string& error) {
  Close();
  std::error_code ec;
  if (backups_ == 0) {
    std::filesystem::remove(file_, ec);
  } else {
    std::filesystem::remove(BackupPath(backups_), ec);
    for (std::size_t n = backups_; n > 1; --n)
      if (std::filesystem::exists(BackupPath(n - 1), ec)) std::filesystem::rename(BackupPath(n - 1), BackupPath(n), ec);
    std::filesystem::rename(file_, BackupPath(1), ec);
  }
  if (ec) {
    error = "cannot rotate: " + ec.message();
    return false;
  }
  return Open(error);
}

void JsonLinesSink::Fail(const std::string& error) {
  ++dropped_;
  Close();  // the next line tries afresh: the disk may have room again
  if (failing_) return;
  failing_ = true;
  LogWarning(Str("analytics: cannot write ", file_.string(), " (", error,
                 "); analytics lines are dropped until it can be written again, the game plays on"));
}

void JsonLinesSink::Record(std::string_view adapter, std::string_view call, const nlohmann::json& parameters) {
  // Milliseconds are plenty for a developer reading the file, and keep the lines short.
  const double seconds = std::round(Time::RealTimeSinceStart() * 1000.0) / 1000.0;
  nlohmann::json record = {{"time", seconds},
                           {"frame", Time::FrameCount()},
                           {"adapter", adapter},
                           {"call", call},
                           {"parameters", parameters.is_null() ? nlohmann::json::object() : parameters}};
  // Texts from outside may hold any bytes: they are replaced rather than refused.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (fd_ < 0 && !Open(error)) return Fail(error);
  if (size_ > 0 && size_ + line.size() > maxBytes_ && !Rotate(error)) return Fail(error);
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = n < 0 ? std::strerror(errno) : "nothing could be written";
      // A torn line would spoil the line after it too: the part that reached the file goes.
      // When even the cut fails, reopening measures the file again and the next line starts afresh.
      const bool cut = written == 0 || ::ftruncate(fd_, static_cast<off_t>(size_)) == 0;
      return Fail(cut ? reason : reason + ", and the part written could not be removed");
    }
    written += static_cast<std::size_t>(n);
  }
  size_ += line.size();
  if (failing_) LogInfo(Str("analytics: writing ", file_.string(), " again (", dropped_, " lines were dropped)"));
  failing_ = false;
}

}  // namespace engine
