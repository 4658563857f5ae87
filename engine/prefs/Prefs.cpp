// Prefs on SQLite. Sections: opening (with recovery and the in-memory fallback), typed reads,
// writes, and the run's store.
#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrivateCopy.h"
#include "engine/prefs/Sqlite.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The type tag stored beside each value; a read of another type gives the caller's default.
enum class Kind : int { Int = 1, Float = 2, String = 3 };
constexpr const char* kKindNames[] = {"", "int", "float", "string"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
constexpr int kBusyTimeoutMs = 250;
// Saves never checkpoint on their own: copying the log into the file waits on the disk (hundreds of
// ms under load). The game checkpoints between levels and on pause; only a log this long (about
// 16 MB of 4 KB pages) is checkpointed by the save that made it so.
constexpr int kLogPagesBeforeForcedCheckpoint = 4096;
constexpr const char* kReadOnlyMessage = "attempt to write a readonly database";

// Called by SQLite after each commit in WAL mode; replaces its automatic checkpoints.
int OnLogCommit(void* /*unused*/, sqlite3* db, const char* schema, int pages) {
  if (pages >= kLogPagesBeforeForcedCheckpoint)
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

enum class OpenOutcome { Ok, NotADatabase, Failed };

bool IsDamage(int rc) {
  const int primary = sqlite::Primary(rc);
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
}  // namespace

struct Prefs::Impl {
  sqlite::Connection db;
  sqlite::Statement get, set, has, remove, removeAll;
  fs::path file;
  std::string lastError;
  std::string reportedWriteFailure;  // the cause of the last write failure that was logged
  bool opened = false;  // Open() was called (persistent or fallback)
  bool persistent = false;
  bool readOnly = false;
  prefs_detail::PrivateCopy privateCopy;  // where the saves are read when the original cannot be

  // Opens `target`, sets the journal and checks that the file really is a usable store.
  // `readOnlyAccess` comes back true when the file could be opened for reading only.
  // A target starting "file:" is an SQLite URI (ImmutableUri).
  // With `holdOnDamage`, a damaged file stays open (see Recover).
  OpenOutcome TryOpen(const std::string& target, bool memory, bool& readOnlyAccess, std::string& why,
                      bool holdOnDamage = false) {
    const int flags =
        (readOnlyAccess ? SQLITE_OPEN_READONLY
                        : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (memory ? SQLITE_OPEN_MEMORY : 0)) |
        (target.starts_with("file:") ? SQLITE_OPEN_URI : 0);
    auto fail = [&](int rc) {
      why = db.Message();
      if (!(holdOnDamage && IsDamage(rc))) CloseAll();
      return IsDamage(rc) ? OpenOutcome::NotADatabase : OpenOutcome::Failed;
    };
    // A store that does not exist yet is made without waiting on the disk: until it holds a saved
    // value a power cut can only cost an empty file, which the next start moves aside and remakes.
    std::error_code ec;
    const bool fresh = !memory && !target.starts_with("file:") && !readOnlyAccess &&
                       (!fs::exists(target, ec) || fs::file_size(target, ec) == 0) && !ec;
    int rc = db.Open(target, flags | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite quietly opens a file it may not write for reading only.
    if (!memory && sqlite3_db_readonly(db.Handle(), "main") == 1) readOnlyAccess = true;
    sqlite3_busy_timeout(db.Handle(), kBusyTimeoutMs);
    std::string answer;
    if (!memory) {
      // Look at every page before anything writes: a file that is not a database fails on its
      // header, a truncated one on the first page it lacks.
      if ((rc = db.QueryText("PRAGMA quick_check;", answer)) != SQLITE_OK) return fail(rc);
      if (answer != "ok") {
        why = "integrity check failed: " + answer;
        if (!holdOnDamage) CloseAll();
        return OpenOutcome::NotADatabase;
      }
      if (fresh && (rc = db.Exec("PRAGMA synchronous=OFF;")) != SQLITE_OK) return fail(rc);
      if (!readOnlyAccess && (rc = db.QueryText("PRAGMA journal_mode=WAL;", answer)) != SQLITE_OK) return fail(rc);
      if (fresh) {
        // The empty table goes into the file now, still unsynced, so the first checkpoint finds nothing to copy.
        if ((rc = db.Exec(kSchema)) != SQLITE_OK) return fail(rc);
        if ((rc = sqlite3_wal_checkpoint_v2(db.Handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)) !=
            SQLITE_OK)
          return fail(rc);
      }
      if ((rc = db.Exec("PRAGMA synchronous=NORMAL;")) != SQLITE_OK) return fail(rc);
      if (!readOnlyAccess) sqlite3_wal_hook(db.Handle(), OnLogCommit, nullptr);
    }
    if (!readOnlyAccess && !fresh && (rc = db.Exec(kSchema)) != SQLITE_OK) return fail(rc);
    if (readOnlyAccess) {
      // A store killed during its very first open has no table yet: it reads as empty. The stand-in
      // lives in the connection's own temporary space and is never written (writes are refused).
      if ((rc = db.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs';",
                             answer)) != SQLITE_OK)
        return fail(rc);
      if (answer == "0" && (rc = db.Exec("CREATE TEMP TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                                         "NOT NULL, value);")) != SQLITE_OK)
        return fail(rc);
    }
    if ((rc = get.Prepare(db, "SELECT kind, value FROM prefs WHERE key = ?1;")) != SQLITE_OK ||
        (rc = has.Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1;")) != SQLITE_OK ||
        (rc = set.Prepare(db,
                          "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;")) !=
            SQLITE_OK ||
        (rc = remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1;")) != SQLITE_OK ||
        (rc = removeAll.Prepare(db, "DELETE FROM prefs;")) != SQLITE_OK)
      return fail(rc);
    return OpenOutcome::Ok;
  }

  void CloseAll() {
    for (sqlite::Statement* s : {&get, &set, &has, &remove, &removeAll}) s->Finalize();
    db.Close();
    privateCopy.Remove();
  }

  void OpenMemory() {
    std::string why;
    bool readOnlyAccess = false;
    TryOpen(":memory:", true, readOnlyAccess, why);
    persistent = false;
    readOnly = false;
  }

  // A store used before Open() keeps its values for the run only, and says so once.
  void EnsureOpen() {
    if (db.IsOpen() || opened) return;
    LogWarning("prefs: used before Open(); values are kept in memory for this run");
    opened = true;
    OpenMemory();
  }

  bool Open(const fs::path& target, bool readOnlyAccess) {
    CloseAll();
    file = target;
    opened = true;
    persistent = false;
    readOnly = false;
    lastError.clear();
    reportedWriteFailure.clear();
    std::string why;
    OpenOutcome outcome = OpenOutcome::Failed;
    std::error_code ec;
    if (!readOnlyAccess && !target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
      why = "cannot create directory " + target.parent_path().string() + ": " + ec.message();
    } else {
      bool gotReadOnly = readOnlyAccess;
      bool stale = false;
      if (readOnlyAccess) {
        outcome = OpenForReading(target, false, why, stale);
      } else {
        outcome = TryOpen(target.string(), false, gotReadOnly, why, true);
        if (outcome == OpenOutcome::NotADatabase) outcome = Recover(target, why);
        CloseUnlessOpened(outcome);
        if (outcome == OpenOutcome::Failed && fs::is_regular_file(target, ec)) {
          // The saves can still be read where they cannot be written.
          std::string readWhy;
          if (OpenForReading(target, true, readWhy, stale) == OpenOutcome::Ok) {
            outcome = OpenOutcome::Ok;
            gotReadOnly = true;
            if (stale) why = readWhy;
          }
        }
      }
      if (outcome == OpenOutcome::Ok && stale)
        LogWarning(Str("prefs: the newest progress in ", target.string(), " could not be read (", why,
                       "); older saved values are shown and changes will not be kept"));
      else if (outcome == OpenOutcome::Ok && gotReadOnly && !readOnlyAccess)
        LogWarning(Str("prefs: ", target.string(), " can be read but not written",
                       why.empty() ? std::string() : Str(" (", why, ")"),
                       "; saved values are used, changes will not be kept"));
      readOnly = gotReadOnly;
    }
    if (outcome == OpenOutcome::Ok) {
      persistent = true;
      return true;
    }
    readOnly = false;
    // SQLite, refused the new file, retries it for reading and reports that it does not exist.
    if (!fs::exists(target, ec) && fs::is_directory(target.parent_path(), ec) &&
        ::access(target.parent_path().c_str(), W_OK) != 0)
      why = Str("the folder ", target.parent_path().string(), " cannot be written (", std::strerror(errno), ")");
    lastError = "cannot open " + target.string() + ": " + why;
    LogError(Str("prefs: ", lastError, "; preferences are kept in memory for this run and will not be saved"));
    OpenMemory();
    return false;
  }

  static std::string Uri(const fs::path& target, const char* query) {
    std::error_code ec;
    return "file:" + sqlite::UriPath(fs::absolute(target, ec).string()) + "?" + query;
  }

  // Opens the saves for reading only, newest values first. `sideFiles`: SQLite may make the WAL's
  // shared-memory file beside the store (not for OpenReadOnly, which writes nothing at all).
  // `stale` comes back true when only the store file could be read while its log held more.
  OpenOutcome OpenForReading(const fs::path& target, bool sideFiles, std::string& why, bool& stale) {
    stale = false;
    bool readOnlyAccess = true;
    // Where the shared memory exists or can be made, SQLite reads the store and its log as they are.
    if (TryOpen(sideFiles ? target.string() : Uri(target, "readonly_shm=1"), false, readOnlyAccess, why) ==
        OpenOutcome::Ok)
      return OpenOutcome::Ok;
    // A log left without its shared memory (a kill, then a read-only directory): read a private copy,
    // where SQLite can replay the log.
    if (prefs_detail::HasPendingLog(target)) {
      std::string copyWhy;
      readOnlyAccess = true;
      if (privateCopy.Make(target, copyWhy) &&
          TryOpen(privateCopy.File().string(), false, readOnlyAccess, copyWhy) == OpenOutcome::Ok)
        return OpenOutcome::Ok;
      privateCopy.Remove();
      why = copyWhy;
      stale = true;
    }
    // No log to lose: the file alone holds every save. Read it without locks or side files.
    readOnlyAccess = true;
    std::string fileWhy;
    const OpenOutcome outcome = TryOpen(Uri(target, "immutable=1"), false, readOnlyAccess, fileWhy);
    if (!stale) why = fileWhy;
    return outcome;
  }

  void CloseUnlessOpened(OpenOutcome outcome) {
    if (outcome != OpenOutcome::Ok) CloseAll();
  }

  // Called with the damaged file still open: a connection that met a damaged file deletes its
  // "-wal" and "-shm" when it closes, so they move first (by name; the open handles follow).
  OpenOutcome Recover(const fs::path& target, std::string& why) {
    const auto moved = prefs_detail::MoveAside(target, std::time(nullptr));
    CloseAll();
    if (!moved.ok) {
      why += "; " + moved.error;
      return OpenOutcome::Failed;
    }
    LogError(Str("prefs: ", target.string(), " is not a valid preferences database (", why, "); moved it to ",
                 moved.movedTo.string(), " and started a fresh store"));
    bool readOnlyAccess = false;
    return TryOpen(target.string(), false, readOnlyAccess, why);
  }

  // Runs a prepared write; on failure sets lastError and logs one warning.
  bool Write(sqlite::StatementUse& use, std::string_view what, std::string_view key) {
    const int rc = use->Step();
    if (rc == SQLITE_DONE) {
      lastError.clear();
      reportedWriteFailure.clear();
      return true;
    }
    return WriteFailed(what, key, db.Message());
  }

  // A full disk or a read-only store fails every save of the run: the first failure of each cause is
  // logged, the rest only set lastError, until a write succeeds again (or the store is reopened).
  bool WriteFailed(std::string_view what, std::string_view key, std::string_view why) {
    lastError = Str(what, " '", key, "' failed: ", why);
    WarnOnce(why);
    return false;
  }

  void WarnOnce(std::string_view cause) {
    if (reportedWriteFailure == cause) return;
    reportedWriteFailure = cause;
    LogWarning(Str("prefs: ", lastError, persistent ? Str(" (", file.string(), ")") : std::string(),
                   "; later writes that fail for this reason are not logged again"));
  }

  // Why a write cannot run, or nullptr when it can.
  const char* WriteBlocker() {
    EnsureOpen();
    if (!db.IsOpen()) return "the store is not open";
    if (persistent && readOnly) return kReadOnlyMessage;
    return nullptr;
  }

  // At debug level each write is named just before it runs, so a run killed at any moment can be
  // checked against what it stored: the store holds every named write, or all but the last one.
  static void NoteWrite(auto&&... what) {
    if (GetLogLevel() == LogLevel::Debug) LogDebug(Str("prefs: ", what...));
  }

  bool Set(std::string_view key, Kind kind, auto shownValue, auto bindValue) {
    if (const char* blocked = WriteBlocker()) return WriteFailed("set", key, blocked);
    NoteWrite("storing ", kKindNames[static_cast<int>(kind)], " '", key, "' = ", std::setprecision(9), shownValue);
    sqlite::StatementUse use(set);
    use->BindText(1, key);
    use->BindInt64(2, static_cast<int>(kind));
    bindValue(use);
    return Write(use, "set", key);
  }

  // Looks the key up; calls read(statement) only when it holds a value of `kind`.
  template <typename T, typename Read>
  T Get(std::string_view key, Kind kind, T fallback, Read read) {
    EnsureOpen();
    if (!db.IsOpen()) return fallback;
    sqlite::StatementUse use(get);
    use->BindText(1, key);
    const int rc = use->Step();
    if (rc == SQLITE_ROW) return use->ColumnInt64(0) == static_cast<int>(kind) ? read(use) : fallback;
    if (rc != SQLITE_DONE) {
      lastError = Str("read '", key, "' failed: ", db.Message());
      LogWarning(Str("prefs: ", lastError));
    }
    return fallback;
  }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}
Prefs::~Prefs() = default;

bool Prefs::Open(const fs::path& file) { return impl_->Open(file, false); }
bool Prefs::OpenReadOnly(const fs::path& file) { return impl_->Open(file, true); }
void Prefs::Close() {
  impl_->CloseAll();
  impl_->opened = false;
  impl_->persistent = false;
}
bool Prefs::IsOpen() const { return impl_->opened && impl_->db.IsOpen(); }
bool Prefs::IsPersistent() const { return impl_->persistent && impl_->db.IsOpen(); }
bool Prefs::IsReadOnly() const { return IsPersistent() && impl_->readOnly; }
const fs::path& Prefs::File() const { return impl_->file; }
const std::string& Prefs::LastError() const { return impl_->lastError; }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  return impl_->Get(key, Kind::Int, defaultValue,
                    [](sqlite::StatementUse& s) { return static_cast<int>(s->ColumnInt64(1)); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->Get(key, Kind::Float, defaultValue, [](sqlite::StatementUse& s) {
    // SQLite stores NaN as NULL; it is the only float that comes back that way.
    if (s->ColumnType(1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(s->ColumnDouble(1));
  });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return impl_->Get(key, Kind::String, std::string(defaultValue),
                    [](sqlite::StatementUse& s) { return s->ColumnText(1); });
}

bool Prefs::SetInt(std::string_view key, int value) {
  return impl_->Set(key, Kind::Int, value, [&](sqlite::StatementUse& s) { s->BindInt64(3, value); });
}

bool Prefs::SetFloat(std::string_view key, float value) {
  return impl_->Set(key, Kind::Float, value, [&](sqlite::StatementUse& s) { s->BindDouble(3, value); });
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  return impl_->Set(key, Kind::String, value, [&](sqlite::StatementUse& s) { s->BindText(3, value); });
}

bool Prefs::HasKey(std::string_view key) const {
  impl_->EnsureOpen();
  if (!impl_->db.IsOpen()) return false;
  sqlite::StatementUse use(impl_->has);
  use->BindText(1, key);
  return use->Step() == SQLITE_ROW;
}

bool Prefs::DeleteKey(std::string_view key) {
  if (const char* blocked = impl_->WriteBlocker()) return impl_->WriteFailed("delete", key, blocked);
  Impl::NoteWrite("deleting '", key, "'");
  sqlite::StatementUse use(impl_->remove);
  use->BindText(1, key);
  return impl_->Write(use, "delete", key);
}

bool Prefs::DeleteAll() {
  if (const char* blocked = impl_->WriteBlocker()) return impl_->WriteFailed("delete", "*", blocked);
  Impl::NoteWrite("deleting every key");
  sqlite::StatementUse use(impl_->removeAll);
  return impl_->Write(use, "delete", "*");
}

bool Prefs::Checkpoint() {
  if (!IsPersistent() || impl_->readOnly) return true;
  int logPages = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db.Handle(), "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
  if (rc == SQLITE_OK && copied == logPages) return true;
  const std::string why = rc == SQLITE_OK ? std::string("a reader holds part of the log") : impl_->db.Message();
  impl_->lastError = rc == SQLITE_OK ? Str("checkpoint copied ", copied, " of ", logPages, " pages (", why, ")")
                                     : Str("checkpoint failed: ", why);
  impl_->WarnOnce(why);
  return false;
}

Prefs& Prefs::Main() {
  static Prefs store;
  return store;
}

}  // namespace engine
