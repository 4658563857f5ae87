/*
 * Checks the order in which the data folder is chosen: a non-empty override first, then the share
 * folder beside the executable's prefix, then the source tree. A temporary tree stands in for an
 * install, and a table of cases runs through the resolver.
 */
#include "content/load/ContentPaths.h"

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Where the data is read from, for an install (prefix/bin/deflect-runner beside prefix/share/...)
// and a developer's build (no share folder beside it).
TEST(ContentPaths, OverrideThenInstalledPrefixThenSourceTree) {
  testing_support::TempDir dir;
  const fs::path installedGame = dir.path() / "moved" / "bin" / "deflect-runner";
  const fs::path installedData = dir.path() / "moved" / "share" / "deflect-runner";
  fs::create_directories(installedGame.parent_path());
  fs::create_directories(installedData);
  // This build path and the source folder are names alone and are not created on disk, so the
  // cases that fall back expect the source path back although nothing exists there.
  const fs::path buildGame = dir.path() / "build" / "check" / "deflect-runner";
  const fs::path source = dir.path() / "src" / "content" / "data";
  // Kept as a named string because the table stores its c_str(), which must stay valid until the
  // loop has run.
  const std::string designer = (dir.path() / "designer").string();

  struct Case {
    const char* what;
    const char* override;
    fs::path executable;
    fs::path expected;
  };
  const Case cases[] = {
      {"installed: the data beside the prefix", nullptr, installedGame, installedData},
      {"an empty override counts as unset", "", installedGame, installedData},
      {"the override beats the install", designer.c_str(), installedGame, designer},
      {"a developer's build: the source tree", nullptr, buildGame, source},
      {"the executable unknown: the source tree", nullptr, fs::path(), source},
  };
  for (const Case& c : cases)
    EXPECT_EQ(content::ResolveContentDirectory(c.override, c.executable, source), c.expected) << c.what;
}

}  // namespace
