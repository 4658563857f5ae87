#pragma once
// Where the authored data lives, first match wins:
//   1. $DR_CONTENT_DIR when set (a designer's copy, a test's fixture);
//   2. <prefix>/share/deflect-runner beside the executable's <prefix>/bin (an installed game, wherever
//      its prefix was moved to);
//   3. the source tree's content/data/ (a developer's build, which runs from the build folder).
#include <filesystem>
#include <optional>
#include <string>

namespace content {

std::filesystem::path ContentDirectory();

// The rule above with its inputs spelt out: `override` is DR_CONTENT_DIR's value (null or empty:
// unset), `executable` the program's file, `sourceData` the source tree's data folder.
std::filesystem::path ResolveContentDirectory(const char* override, const std::filesystem::path& executable,
                                              const std::filesystem::path& sourceData);

// The data folder an installed executable looks for: <prefix>/share/deflect-runner for <prefix>/bin/x.
std::filesystem::path InstalledContentDirectory(const std::filesystem::path& executable);

// Why the data folder cannot be used (DR_CONTENT_DIR names something that is not a folder), or none.
// Checked once at start-up, so a mistyped folder is one clear error instead of a game without data.
std::optional<std::string> ContentDirectoryProblem();

}  // namespace content
