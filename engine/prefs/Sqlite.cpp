/*
 * Runs SQL through a thin layer over SQLite's C interface, where failures come back as result
 * codes and text is read from the connection afterwards. A statement is prepared on an open
 * connection, then bound, stepped and read, and must be reset before it is bound again. Column
 * values are valid only while the last step returned a row.
 */
#include "engine/prefs/Sqlite.h"

#include <cstring>

namespace engine::sqlite {

int Connection::Open(const std::string& target, int flags) {
  Close();
  const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails; it is kept so Message() can still
  // read the reason, and the next Close() frees it.
  if (rc != SQLITE_OK && db_ == nullptr) return rc;
  if (rc == SQLITE_OK) sqlite3_extended_result_codes(db_, 1);
  return rc;
}

void Connection::Close() {
  // The v2 close tolerates statements not yet finalized: SQLite frees the connection once the last
  // one goes.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int Connection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int Connection::QueryText(const char* sql, std::string& out) {
  Statement statement;
  int rc = statement.Prepare(*this, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  if (rc == SQLITE_ROW) {
    out = statement.ColumnText(0);
    return SQLITE_OK;
  }
  // No row counts as success and leaves `out` untouched.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Connection::Message() const {
  if (!db_) return "out of memory";
  std::string message = sqlite3_errmsg(db_);
  // SQLite names the kind of failure ("disk I/O error", "unable to open database file"); the system
  // says why (a full disk, a folder the game may not write).
  const int primary = Primary(sqlite3_errcode(db_));
  const int cause = sqlite3_system_errno(db_);
  if (cause != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL))
    message += std::string(" (") + std::strerror(cause) + ")";
  return message;
}

std::string UriPath(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : absolutePath) {
    // Without the unsigned cast, bytes above 127 could turn negative and index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      // High half first: a space (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

Statement::~Statement() { Finalize(); }

int Statement::Prepare(Connection& connection, const char* sql) {
  Finalize();
  return sqlite3_prepare_v3(connection.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void Statement::Finalize() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings, so old values would otherwise carry over into the next run.
  sqlite3_clear_bindings(stmt_);
}

int Statement::BindText(int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
  return sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Statement::BindInt64(int index, sqlite3_int64 value) { return sqlite3_bind_int64(stmt_, index, value); }

int Statement::BindDouble(int index, double value) { return sqlite3_bind_double(stmt_, index, value); }

int Statement::Step() { return sqlite3_step(stmt_); }

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // Asked after the text call, which may convert the value and change its length; the count also
  // keeps embedded NULs.
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace engine::sqlite
