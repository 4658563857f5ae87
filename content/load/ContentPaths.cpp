/*
 * Chooses the data folder and explains a choice that cannot be used. ContentDirectory works it out
 * afresh on each call from the environment, the executable's place and the source tree, and
 * ContentDirectoryProblem judges that same answer.
 */
#include "content/load/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/ExecutablePath.h"

namespace content {

namespace {

std::filesystem::path SourceData() { return std::filesystem::path(DR_SOURCE_DIR) / "content" / "data"; }

const char* Override() { return std::getenv("DR_CONTENT_DIR"); }

}  // namespace

std::filesystem::path InstalledContentDirectory(const std::filesystem::path& executable) {
  // Without this an unknown executable would give a share folder relative to the working
  // directory.
  if (executable.empty()) return {};
  return executable.parent_path().parent_path() / "share" / "deflect-runner";
}

std::filesystem::path ResolveContentDirectory(const char* override, const std::filesystem::path& executable,
                                              const std::filesystem::path& sourceData) {
  // Returned unchecked, so a mistyped folder is reported by ContentDirectoryProblem and not
  // silently replaced by other data.
  if (override && *override) return override;
  const std::filesystem::path installed = InstalledContentDirectory(executable);
  std::error_code ec;
  // The error code form does not throw; a folder that cannot be examined counts as absent.
  if (!installed.empty() && std::filesystem::is_directory(installed, ec)) return installed;
  return sourceData;
}

std::filesystem::path ContentDirectory() {
  return ResolveContentDirectory(Override(), engine::ExecutablePath(), SourceData());
}

std::optional<std::string> ContentDirectoryProblem() {
  const std::filesystem::path dir = ContentDirectory();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return std::nullopt;
  const char* from = Override();
  if (from && *from)
    return "DR_CONTENT_DIR names " + dir.string() +
           (std::filesystem::exists(dir, ec) ? ", which is not a folder" : ", which does not exist");
  // Neither place holds the data: an installed game lost its share folder, or a build was moved
  // away from its sources.
  const std::filesystem::path installed = InstalledContentDirectory(engine::ExecutablePath());
  return "no data folder: looked in " + (installed.empty() ? std::string() : installed.string() + " (installed) and ") +
         dir.string() + " (the source tree); set DR_CONTENT_DIR to the folder that holds config/ and levels/";
}

}  // namespace content
