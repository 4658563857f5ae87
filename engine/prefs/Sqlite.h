#pragma once
// Sqlite: the few SQLite pieces the preferences store needs, as RAII types that never throw.
//
// - Connection owns one sqlite3 handle; Exec runs fixed statements only (no outside text);
//   every value from outside goes through a Statement with bound parameters.
// - Statement is prepared once and reused; Reset() (also run on each Bind after use) clears
//   the previous step and bindings.
// - Errors come back as the SQLite result code plus the connection's message.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::sqlite {

class Connection {
 public:
  Connection() = default;
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // SQLITE_OK or the failing code; Message() says why.
  int Open(const std::string& target, int flags);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

  int Exec(const char* sql);
  // Runs a statement that returns one text cell (PRAGMA journal_mode, quick_check).
  int QueryText(const char* sql, std::string& out);
  std::string Message() const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int Prepare(Connection& connection, const char* sql);
  void Finalize();

  void Reset();
  int BindText(int index, std::string_view text);
  int BindInt64(int index, sqlite3_int64 value);
  int BindDouble(int index, double value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  sqlite3_int64 ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, so a reused statement never holds a read lock.
class StatementUse {
 public:
  explicit StatementUse(Statement& statement) : statement_(statement) { statement_.Reset(); }
  ~StatementUse() { statement_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  Statement* operator->() { return &statement_; }

 private:
  Statement& statement_;
};

// The path as an SQLite URI path ("file:" + this): bytes outside [A-Za-z0-9-._~/] percent-encoded.
std::string UriPath(const std::string& absolutePath);

// The primary result code (SQLITE_CORRUPT for SQLITE_CORRUPT_VTAB and the like).
inline int Primary(int code) { return code & 0xff; }

}  // namespace engine::sqlite
