/*
 * Keeps the per-process folder that file-based fuzz targets work in. The first call to
 * ScratchFolder makes the folder, WriteInput puts one input there and hands back its path, and
 * ClearScratch empties it but leaves the folder standing. LLVMFuzzerInitialize silences the log
 * before the first input runs.
 */
#include "fuzz/support/FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
  engine::SetLogToStderr(false);
  engine::SetLogSink({});
}

namespace {

struct Scratch {
  std::filesystem::path folder;
  Scratch() {
    // In memory where the system has it: a save syncs to its disk on every write.
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set wins; one set to an empty string gives /tmp, since /dev/shm is tried
    // only when the variable is absent.
    std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
    if (!tmp && std::filesystem::is_directory("/dev/shm")) base = "/dev/shm";
    folder = base / ("dr-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static Scratch scratch;
  return scratch.folder;
}

std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, std::string_view name) {
  std::filesystem::path file = ScratchFolder() / name;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    std::perror(file.c_str());
    std::abort();  // the fuzzer cannot go on without its scratch folder
  }
  // An empty input skips the write, where data may be null, and still leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
  return file;
}

void ClearScratch() {
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}
