#pragma once
// ReadDataFile: the one way the game reads a data file from disk (tuning, levels, sound settings,
// remote values, replays).
//
// - Only regular files: a directory, a FIFO, a device or a socket is refused without blocking on it.
// - At most kMaxDataFileBytes (4 MiB): a larger file is refused before it is read, and a file that
//   grows past the cap while it is read is refused too.
// - Never throws. On failure `error` says why in a few words: "cannot be opened: no such file" (or
//   the system's reason), "is a directory, not a file", "is not a regular file",
//   "is larger than 4 MiB (N bytes)", "read error: ...".
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr std::size_t kMaxDataFileBytes = std::size_t{4} << 20;

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
