#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>

#include "engine/prefs/MoveAside.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // Characters that mean something in SQL and in URIs, so paths are passed through untouched.
  fs::path File() const { return temp.path() / "saves #1 ?%20'" / "prefs.sqlite3"; }

  std::vector<fs::path> Listing() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(File().parent_path())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  // What a kill leaves on disk at `killed`: a store whose newest save (level 5, after a checkpointed 1)
  // is only in its log, and the log without the shared memory, gone with the process.
  void LeaveKilledStore(const fs::path& killed) {
    Prefs p;
    ASSERT_TRUE(p.Open(File()));
    p.SetInt("level", 1);
    ASSERT_TRUE(p.Checkpoint());
    p.SetInt("level", 5);
    fs::create_directories(killed.parent_path());
    fs::copy_file(File(), killed);
    fs::copy_file(File().string() + "-wal", killed.string() + "-wal");
  }

  void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  testing_support::TempDir temp;
  testing_support::LogCapture log;
};

std::string RandomBytes(std::size_t n) {
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST_F(PrefsTest, EachTypeSurvivesCloseAndReopen) {
  const std::string withNul("a\0b", 3);
  {
    Prefs p;
    ASSERT_TRUE(p.Open(File()));  // the "saves" directory does not exist yet
    EXPECT_TRUE(p.IsOpen());
    EXPECT_TRUE(p.IsPersistent());
    EXPECT_TRUE(p.SetInt("LinearLevelIndex", 41));
    EXPECT_TRUE(p.SetInt("LinearLevelIndex", 42));  // overwrite
    EXPECT_TRUE(p.SetInt("Min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(p.SetFloat("Wallet", 1234.5678f));
    EXPECT_TRUE(p.SetFloat("Tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(p.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(p.SetString("Name", "Grüße, 世界"));
    EXPECT_TRUE(p.SetString("Empty", ""));
    EXPECT_TRUE(p.SetString("Nul", withNul));
  }
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  EXPECT_EQ(p.GetInt("LinearLevelIndex"), 42);
  EXPECT_EQ(p.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(p.GetFloat("Wallet"), 1234.5678f);  // bit for bit
  EXPECT_EQ(p.GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isnan(p.GetFloat("Nan", 3.f)));
  EXPECT_EQ(p.GetString("Name"), "Grüße, 世界");
  EXPECT_TRUE(p.HasKey("Empty"));
  EXPECT_EQ(p.GetString("Empty", "default"), "");
  EXPECT_EQ(p.GetString("Nul"), withNul);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, MissingKeyOrOtherTypeGivesTheDefault) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  EXPECT_EQ(p.GetInt("nothing", 7), 7);
  EXPECT_EQ(p.GetFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(p.GetString("nothing", "x"), "x");
  p.SetInt("i", 3);
  p.SetFloat("f", 3.5f);
  p.SetString("s", "3");
  EXPECT_EQ(p.GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(p.GetString("i", "d"), "d");
  EXPECT_EQ(p.GetInt("f", -1), -1);
  EXPECT_EQ(p.GetInt("s", -1), -1);
  // Writing another type replaces the value and its type.
  p.SetString("i", "now text");
  EXPECT_EQ(p.GetInt("i", -1), -1);
  EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  p.SetInt("a", 1);
  p.SetFloat("b", 2.f);
  p.SetString("c", "3");
  EXPECT_TRUE(p.HasKey("a"));
  EXPECT_FALSE(p.HasKey("A"));  // keys are case-sensitive
  EXPECT_TRUE(p.DeleteKey("a"));
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_TRUE(p.DeleteKey("a"));  // deleting a missing key is not a failure
  EXPECT_TRUE(p.HasKey("b"));
  EXPECT_TRUE(p.DeleteAll());
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_FALSE(p.HasKey("c"));
  EXPECT_EQ(p.GetInt("a", 9), 9);
  p.Close();
  ASSERT_TRUE(p.Open(File()));
  EXPECT_FALSE(p.HasKey("c"));
  EXPECT_TRUE(p.SetInt("after", 1));  // the store still works after DeleteAll
}

TEST_F(PrefsTest, ReadsGoThroughSoTwoStoresOnOneFileAgree) {
  Prefs a, b;
  ASSERT_TRUE(a.Open(File()));
  ASSERT_TRUE(b.Open(File()));
  a.SetInt("k", 1);
  EXPECT_EQ(b.GetInt("k"), 1);
  b.SetInt("k", 2);
  EXPECT_EQ(a.GetInt("k"), 2);
  b.DeleteAll();
  EXPECT_FALSE(a.HasKey("k"));
}

TEST_F(PrefsTest, KeysAndValuesWithSqlCharactersAreStoredLiterally) {
  const std::string nasty = "x'); DROP TABLE prefs; --\"; ' OR '1'='1";
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  p.SetInt("other", 5);
  EXPECT_TRUE(p.SetString(nasty, nasty));
  EXPECT_TRUE(p.SetInt("%", 1));
  EXPECT_EQ(p.GetString(nasty), nasty);
  EXPECT_FALSE(p.HasKey("x"));
  EXPECT_FALSE(p.HasKey("_"));  // no LIKE matching either
  EXPECT_EQ(p.GetInt("other"), 5);
  EXPECT_TRUE(p.DeleteKey(nasty));
  EXPECT_EQ(p.GetInt("other"), 5);
}

// Files that are not a database: each is moved aside (with its side files) and a fresh store works.
TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
  std::string realDb;
  {
    Prefs seed;
    ASSERT_TRUE(seed.Open(temp.path() / "seed.sqlite3"));
    for (int i = 0; i < 400; ++i) seed.SetString("key" + std::to_string(i), std::string(100, 'v'));
    seed.Close();
    sqlite3* db = nullptr;  // fold the WAL into the main file so it alone holds the data
    sqlite3_open((temp.path() / "seed.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(temp.path() / "seed.sqlite3", std::ios::binary);
    realDb.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(realDb.size(), 20000u);
  }
  struct Case {
    const char* name;
    std::string bytes;
    bool withSideFiles;
  };
  const Case cases[] = {
      {"random bytes", RandomBytes(5000), false},
      {"text file", "{\"not\": \"a database\"}\n", false},
      {"truncated database", realDb.substr(0, realDb.size() / 3), false},
      {"random bytes with WAL and SHM", RandomBytes(8192), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(File().parent_path());
    WriteBytes(File(), c.bytes);
    if (c.withSideFiles) {
      WriteBytes(fs::path(File().string() + "-wal"), RandomBytes(4096));
      WriteBytes(fs::path(File().string() + "-shm"), RandomBytes(32768));
    }
    log.Clear();
    Prefs p;
    EXPECT_TRUE(p.Open(File()));
    EXPECT_TRUE(p.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_TRUE(log.Contains("moved it to", LogLevel::Error));
    EXPECT_TRUE(p.SetInt("fresh", 1));
    EXPECT_EQ(p.GetInt("fresh"), 1);
    EXPECT_FALSE(p.HasKey("key1"));

    // The damaged bytes are kept, byte for byte, under the timestamped name.
    fs::path moved;
    for (const auto& name : Listing())
      if (name.string().find(".corrupt-") != std::string::npos && name.string().find("-wal") == std::string::npos &&
          name.string().find("-shm") == std::string::npos)
        moved = File().parent_path() / name;
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(moved.filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) << moved;
    EXPECT_EQ(moved.filename().string().size(), std::string("prefs.sqlite3.corrupt-20260101-120000").size());
    std::ifstream in(moved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    if (c.withSideFiles) {  // they travel with it, and the WAL unchanged
      std::ifstream wal(moved.string() + "-wal", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wal), {}), RandomBytes(4096));
      EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
    }
    EXPECT_FALSE(fs::exists(File().string() + "-wal.corrupt"));
  }
}

TEST_F(PrefsTest, MovingAsideTwiceInOneSecondKeepsBothCopies) {
  using engine::prefs_detail::MoveAside;
  const std::time_t when = 1767225600;  // any fixed moment
  WriteBytes(File(), "first");
  const auto a = MoveAside(File(), when);
  WriteBytes(File(), "second");
  WriteBytes(fs::path(File().string() + "-wal"), "wal");
  const auto b = MoveAside(File(), when);
  ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
  const std::string stamp = engine::prefs_detail::TimestampText(when);
  EXPECT_EQ(a.movedTo.filename(), "prefs.sqlite3.corrupt-" + stamp);
  EXPECT_EQ(b.movedTo.filename(), "prefs.sqlite3.corrupt-" + stamp + "-2");
  EXPECT_TRUE(fs::exists(b.movedTo.string() + "-wal"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(File().string() + "-wal"));
}

TEST_F(PrefsTest, HealthyStoreWithDamagedSideFilesKeepsItsValues) {
  {
    Prefs p;
    ASSERT_TRUE(p.Open(File()));
    p.SetInt("kept", 11);
  }
  // Closing the last connection folds the WAL into the file; damaged leftovers must not hurt it.
  WriteBytes(fs::path(File().string() + "-wal"), RandomBytes(4096));
  WriteBytes(fs::path(File().string() + "-shm"), RandomBytes(32768));
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  EXPECT_EQ(p.GetInt("kept"), 11);
  EXPECT_TRUE(p.SetInt("more", 1));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, WriteOnAReadOnlyStoreFailsWithLastErrorAndKeepsTheValue) {
  {
    Prefs p;
    ASSERT_TRUE(p.Open(File()));
    p.SetInt("balance", 100);
  }
  Prefs p;
  ASSERT_TRUE(p.OpenReadOnly(File()));
  EXPECT_TRUE(p.IsPersistent());
  EXPECT_TRUE(p.IsReadOnly());
  EXPECT_TRUE(p.LastError().empty());
  log.Clear();
  EXPECT_FALSE(p.SetInt("balance", 50));
  EXPECT_NE(p.LastError().find("balance"), std::string::npos) << p.LastError();
  EXPECT_NE(p.LastError().find("readonly"), std::string::npos) << p.LastError();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_FALSE(p.SetFloat("f", 1.f));
  EXPECT_FALSE(p.SetString("s", "x"));
  EXPECT_FALSE(p.DeleteKey("balance"));
  EXPECT_FALSE(p.DeleteAll());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // one cause, said once
  EXPECT_EQ(p.GetInt("balance"), 100);
}

// The disk fills under the store: saves fail with one warning that names the reason, the game goes
// on, and every value stored before (and any save that still found room) is there after a restart.
TEST_F(PrefsTest, AFullDiskKeepsWhatWasStoredAndIsReportedOnce) {
  testing_support::FullDisk disk;
  const fs::path file = disk.path() / "prefs.sqlite3";
  int level = 1;
  {
    Prefs p;
    ASSERT_TRUE(p.Open(file));
    ASSERT_TRUE(p.SetString("name", "kept"));
    ASSERT_TRUE(p.SetInt("level", level));
    ASSERT_TRUE(p.Checkpoint());
    disk.Fill();
    log.Clear();
    int failed = 0;
    for (int next = 2; next < 400; ++next) {
      if (p.SetString("level" + std::to_string(next), std::string(200, 'x')) && p.SetInt("level", next)) level = next;
      else ++failed;
    }
    EXPECT_GT(failed, 0);
    EXPECT_FALSE(p.LastError().empty());
    p.Checkpoint();  // may find room or not; a failure for the same reason is not told twice
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    if (disk.IsSmallFileSystem()) {
      EXPECT_TRUE(log.Contains("disk is full", LogLevel::Warning));
    }
    EXPECT_EQ(p.GetString("name"), "kept");
    EXPECT_EQ(p.GetInt("level"), level);
    disk.Free();
    EXPECT_TRUE(p.SetInt("level", level));  // room again: saves work, and a later failure is told again
  }
  Prefs again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_FALSE(again.IsReadOnly());
  EXPECT_EQ(again.GetString("name"), "kept");
  EXPECT_EQ(again.GetInt("level"), level);
}

// A data folder the game may not write is named as such, not as a missing file.
TEST_F(PrefsTest, AReadOnlyFolderIsReportedAsOneTheGameMayNotWrite) {
  testing_support::ReadOnlyFolder folder;
  if (!folder.Available()) GTEST_SKIP() << "no read-only folder can be had here (root without the right to mount)";
  for (const auto& file : {folder.path() / "prefs.sqlite3", folder.path() / "sub" / "prefs.sqlite3"}) {
    Prefs p;
    EXPECT_FALSE(p.Open(file));
    EXPECT_EQ(p.LastError().find("No such file"), std::string::npos) << p.LastError();
    EXPECT_TRUE(p.LastError().find("Permission denied") != std::string::npos ||
                p.LastError().find("Read-only file system") != std::string::npos)
        << p.LastError();
    EXPECT_TRUE(p.SetInt("k", 1));  // the game plays on, in memory
  }
}

// Another writer holding the file locked makes our write fail; once it lets go, writes work again.
TEST_F(PrefsTest, WriteWhileTheFileIsLockedFailsAndLaterSucceeds) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  p.SetInt("balance", 100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  log.Clear();
  EXPECT_FALSE(p.SetInt("balance", 50));
  EXPECT_FALSE(p.LastError().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(p.GetInt("balance"), 100);
  EXPECT_TRUE(p.SetInt("balance", 50));
  EXPECT_TRUE(p.LastError().empty());
  EXPECT_EQ(p.GetInt("balance"), 50);
}

TEST_F(PrefsTest, UnopenablePathFallsBackToMemoryForTheRun) {
  WriteBytes(temp.path() / "a-file", "x");
  const fs::path impossible = temp.path() / "a-file" / "prefs.sqlite3";  // a file used as a directory
  Prefs p;
  EXPECT_FALSE(p.Open(impossible));
  EXPECT_FALSE(p.LastError().empty());
  EXPECT_TRUE(p.IsOpen());
  EXPECT_FALSE(p.IsPersistent());
  EXPECT_EQ(p.File(), impossible);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("in memory", LogLevel::Error));
  EXPECT_TRUE(p.SetInt("k", 3));  // the game still plays
  EXPECT_EQ(p.GetInt("k"), 3);
  EXPECT_TRUE(p.LastError().empty());

  // A directory where the file should be is no database either, and is never moved.
  fs::create_directories(File());
  log.Clear();
  Prefs q;
  EXPECT_FALSE(q.Open(File()));
  EXPECT_FALSE(q.IsPersistent());
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Permission bits only bind other users: root writes anyway, so these run for non-root only.
TEST_F(PrefsTest, ReadOnlyFileOrDirectoryKeepsSavedValuesAndRefusesWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
  const auto dir = File().parent_path();
  for (const bool wholeDirectory : {false, true}) {
    SCOPED_TRACE(wholeDirectory ? "read-only directory" : "read-only file");
    fs::remove_all(dir);
    {
      Prefs p;
      ASSERT_TRUE(p.Open(File()));
      p.SetInt("balance", 100);
    }
    fs::permissions(wholeDirectory ? dir : File(),
                    wholeDirectory ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read);
    log.Clear();
    Prefs p;
    EXPECT_TRUE(p.Open(File()));
    EXPECT_TRUE(p.IsPersistent());
    EXPECT_TRUE(p.IsReadOnly());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(p.GetInt("balance"), 100);
    EXPECT_FALSE(p.SetInt("balance", 50));
    EXPECT_FALSE(p.LastError().empty());
    EXPECT_EQ(p.GetInt("balance"), 100);
    p.Close();
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  }
  // A new store in a directory that cannot take it runs in memory.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  log.Clear();
  Prefs p;
  EXPECT_FALSE(p.Open(File()));
  EXPECT_FALSE(p.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  fs::permissions(dir, fs::perms::owner_all);
}

// The same log left without its shared memory, in a directory that really is read-only.
TEST_F(PrefsTest, ReadOnlyDirectoryServesTheNewestSavesFromALeftoverLog) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
  const fs::path killed = temp.path() / "killed" / "prefs.sqlite3";
  ASSERT_NO_FATAL_FAILURE(LeaveKilledStore(killed));
  fs::permissions(killed.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  log.Clear();
  {
    Prefs p;
    EXPECT_TRUE(p.Open(killed));
    EXPECT_TRUE(p.IsReadOnly());
    EXPECT_EQ(p.GetInt("level"), 5);
    EXPECT_FALSE(p.SetInt("level", 6));
  }
  EXPECT_TRUE(log.Contains("can be read but not written", LogLevel::Warning));
  fs::permissions(killed.parent_path(), fs::perms::owner_all);
}

TEST_F(PrefsTest, UseBeforeOpenWorksInMemoryWithOneWarning) {
  Prefs p;
  EXPECT_FALSE(p.IsOpen());
  EXPECT_TRUE(p.SetInt("k", 2));
  EXPECT_EQ(p.GetInt("k"), 2);
  EXPECT_FALSE(p.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(PrefsTest, LongEmptyAndUnicodeKeysRoundTrip) {
  const std::string longKey(100000, 'k');
  const std::string longValue(2000000, 'v');
  const std::string badUtf8("\xff\xfe\xc3", 3);  // stored as the bytes given
  {
    Prefs p;
    ASSERT_TRUE(p.Open(File()));
    EXPECT_TRUE(p.SetString(longKey, longValue));
    EXPECT_TRUE(p.SetInt("", 5));
    EXPECT_TRUE(p.SetInt("ключ 🔑", 6));
    EXPECT_TRUE(p.SetString(badUtf8, badUtf8));
  }
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  EXPECT_EQ(p.GetString(longKey), longValue);
  EXPECT_FALSE(p.HasKey(longKey.substr(1)));
  EXPECT_EQ(p.GetInt(""), 5);
  EXPECT_EQ(p.GetInt("ключ 🔑"), 6);
  EXPECT_EQ(p.GetString(badUtf8), badUtf8);
}

TEST_F(PrefsTest, FileDamagedWhileOpenNeitherCrashesNorBlocksTheNextRun) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  ASSERT_TRUE(p.SetInt("coins", 10));
  WriteBytes(File(), RandomBytes(8192));
  fs::remove(File().string() + "-wal");
  fs::remove(File().string() + "-shm");
  // The open connection may still serve (and rewrite) its pages; a failed write says why.
  p.GetInt("coins", -1);
  const bool wrote = p.SetInt("coins", 11);
  if (!wrote) {
    EXPECT_FALSE(p.LastError().empty());
  }
  p.Close();
  log.Clear();
  Prefs again;
  ASSERT_TRUE(again.Open(File()));
  // Either the last write put the store back whole, or the damage was moved aside.
  if (!log.Contains("moved it to", LogLevel::Error)) {
    EXPECT_TRUE(wrote);
    EXPECT_EQ(again.GetInt("coins"), 11);
  }
  EXPECT_TRUE(again.SetInt("coins", 12));
  EXPECT_EQ(again.GetInt("coins"), 12);
}

// A kill during the very first open leaves a file without the table (empty, or a bare header):
// read-only it is an empty store, not an error, and it still refuses writes.
TEST_F(PrefsTest, AStoreKilledDuringItsFirstOpenReadsAsEmpty) {
  for (const bool header : {false, true}) {
    SCOPED_TRACE(header ? "bare header" : "empty file");
    fs::remove_all(File().parent_path());
    WriteBytes(File(), "");
    if (header) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE other (x); DROP TABLE other;", nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(db);
    }
    Prefs p;
    ASSERT_TRUE(p.OpenReadOnly(File())) << p.LastError();
    EXPECT_TRUE(p.IsReadOnly());
    EXPECT_EQ(p.GetInt("balance", 7), 7);
    EXPECT_FALSE(p.HasKey("balance"));
    EXPECT_FALSE(p.SetInt("balance", 1));
    EXPECT_NE(p.LastError().find("readonly"), std::string::npos) << p.LastError();
  }
}

// A kill leaves the newest saves in "-wal" with no "-shm"; where nothing can be created beside the
// store (OpenReadOnly creates nothing, like a read-only directory) they are still the ones read.
// When even that is impossible, the store says so instead of passing old values off as current.
TEST_F(PrefsTest, ReadOnlyReadsTheLogAKillLeftBehindOrSaysItCannot) {
  const fs::path killed = temp.path() / "killed" / "prefs.sqlite3";
  ASSERT_NO_FATAL_FAILURE(LeaveKilledStore(killed));
  ASSERT_GT(fs::file_size(killed.string() + "-wal"), 0u);
  {
    log.Clear();
    Prefs p;
    ASSERT_TRUE(p.OpenReadOnly(killed)) << p.LastError();
    EXPECT_EQ(p.GetInt("level"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(fs::exists(killed.string() + "-shm"));
  }
  // No private place to replay the log in: old values, said plainly, never as current ones.
  const char* tmp = std::getenv("TMPDIR");
  const std::string saved = tmp ? tmp : "";
  setenv("TMPDIR", (temp.path() / "no-such-dir").c_str(), 1);
  log.Clear();
  Prefs p;
  const bool opened = p.OpenReadOnly(killed);
  if (tmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  ASSERT_TRUE(opened) << p.LastError();
  EXPECT_EQ(p.GetInt("level"), 1);
  EXPECT_TRUE(log.Contains("the newest progress in " + killed.string() + " could not be read", LogLevel::Warning));
  EXPECT_FALSE(log.Contains("saved values are used"));
}

// Saves never copy the log into the file themselves (that waits on the disk); Checkpoint() does,
// and nothing is lost either way.
TEST_F(PrefsTest, OnlyCheckpointCopiesTheLogIntoTheFile) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  const auto fileSize = fs::file_size(File());
  const std::string value(200, 'v');
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(p.SetString("key" + std::to_string(i), value));  // > 1,000 log pages
  EXPECT_EQ(fs::file_size(File()), fileSize) << "a save checkpointed on its own";
  EXPECT_TRUE(p.Checkpoint());
  EXPECT_GT(fs::file_size(File()), fileSize + 1500 * value.size());
  p.Close();
  Prefs again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_EQ(again.GetString("key1499"), value);
  EXPECT_TRUE(again.Checkpoint());  // nothing left to copy
}

// A new store is made without waiting on the disk, yet its file stands on its own: in WAL mode and
// with its table in it, not only in the log.
TEST_F(PrefsTest, AFreshStoreHoldsItsTableInTheFileItself) {
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  const fs::path alone = temp.path() / "alone.sqlite3";
  fs::copy_file(File(), alone);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(alone.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  int tables = -1;
  sqlite3_exec(
      db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs';",
      [](void* out, int, char** values, char**) { return *static_cast<int*>(out) = std::atoi(values[0]), 0; },
      &tables, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(tables, 1);
  std::ifstream header(alone, std::ios::binary);
  char bytes[20] = {};
  header.read(bytes, sizeof bytes);
  EXPECT_EQ(bytes[18], 2) << "not in WAL mode";
  ASSERT_TRUE(p.SetInt("level", 3));
  p.Close();
  Prefs again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_EQ(again.GetInt("level"), 3);
}

// A save reported as done survives a kill of the process, though it is still only in the log.
TEST_F(PrefsTest, ASaveReportedAsDoneSurvivesAKill) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs p;
    const bool saved = p.Open(File()) && p.SetInt("level", 1) && p.Checkpoint() && p.SetInt("level", 5) &&
                       p.SetString("name", "after the checkpoint");
    const char answer = saved ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    ::pause();  // killed here, with the store still open
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(answer, 'y');
  Prefs p;
  ASSERT_TRUE(p.Open(File()));
  EXPECT_EQ(p.GetInt("level"), 5);
  EXPECT_EQ(p.GetString("name"), "after the checkpoint");
}

}  // namespace
