#pragma once
// Prefs: the key-value preferences store (saves), on SQLite in WAL mode with synchronous=NORMAL.
//
// - Typed values: int, float, string. Reading a key stored with another type gives the default.
// - Read through: every Get goes to the database, nothing is cached, so two Prefs on one file agree.
// - Open() creates a missing directory. A file that is not a database is moved aside as
//   "<name>.corrupt-<YYYYmmdd-HHMMSS>" and a fresh store is started, with one clear log line.
// - A write that fails (read-only file or directory, full disk, another writer holding the lock)
//   returns false and leaves LastError() set; the caller decides what to do (the wallet keeps its old
//   balance). One warning names each cause (with the system's reason: "No space left on device");
//   further failures of the same cause are not logged again until a write succeeds. Values stored
//   before stay readable. A file that can be read but not written opens read-only, so the
//   saved values still count. Nothing throws.
// - Keys and values always travel as bound parameters, so any text is stored literally.
// - A store used before Open() keeps its values in memory for the run (one warning says so).
// - Saves never stall on a checkpoint: the log is copied into the file only by Checkpoint(), which
//   the game calls where a pause goes unnoticed (between levels, when the app is paused), and by a
//   save whose log has grown past about 16 MB. A save reported as done survives a kill either way.
// - Read-only (OpenReadOnly, or a file or directory that cannot be written): the newest saves are
//   read, also from a log a kill left without its shared-memory file. When only older values can be
//   read, one warning says that the newest progress could not be read.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens (or creates) the store at `file`. False with LastError() when it cannot be opened at all;
  // the store then keeps values in memory only for this run, so the game still plays.
  bool Open(const std::filesystem::path& file);
  // Opens an existing store without ever writing to it or beside it (tools that inspect a save):
  // reads work, every Set/Delete returns false with LastError(). A damaged file is left where it is.
  bool OpenReadOnly(const std::filesystem::path& file);
  // Closes the file; the next access without an Open() goes to memory.
  void Close();
  bool IsOpen() const;
  bool IsPersistent() const;  // false when running on the in-memory fallback
  // True when the file could only be opened for reading (OpenReadOnly, a read-only file or
  // directory): saved values read fine, every write returns false.
  bool IsReadOnly() const;
  const std::filesystem::path& File() const;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Copies the write-ahead log into the store file (may wait on the disk). True when done or nothing
  // to do; false with LastError() when a reader holds part of the log (the next call finishes it).
  bool Checkpoint();

  const std::string& LastError() const;

  // The run's store, opened by the app on <data dir>/prefs.sqlite3 (tests open their own).
  static Prefs& Main();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
