#pragma once
// What every fuzz target does around its reader: a quiet log (a warning per input would be most of
// the run's time) and the input written to a file, since the readers read files as the game does.
//
// The files live in one folder of this process ($TMPDIR, else /dev/shm, else /tmp), removed when
// the process ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// Sends the log nowhere (FuzzInput.cpp's LLVMFuzzerInitialize does it for every target).
void QuietLog();

// The process's own scratch folder, created on first use.
const std::filesystem::path& ScratchFolder();

// Writes the input as `name` in the scratch folder (replacing it) and returns its path.
std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, std::string_view name);

// Removes everything in the scratch folder (what a reader left beside its file).
void ClearScratch();

}  // namespace fuzz
