// SQLite's own messages, but for those a user should read otherwise: the
// store held too long by another program, memory run out, a full disk.
#include "shelf/library/store_statement.h"

#include "shelf/formats/shown_text.h"

namespace shelf {

// `code` may be an extended result code. The three cases with wording of their own are tested on
// its primary part, and the rest get SQLite's text.
std::string store_failure(sqlite3* db, const std::string& path, int code) {
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // SQLITE_BUSY.
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return shown_path(path) +
           ": another program has held it for 30 seconds; nothing was changed, try again later";
  }
  if (primary == SQLITE_NOMEM) return shown_path(path) + ": out of memory";
  // Only a change fills the disk, and it is rolled back whole.
  if (primary == SQLITE_FULL) return shown_path(path) + ": the disk is full; nothing was changed";
  // sqlite3_errmsg tells of the connection's latest failure, so it is used only while that is
  // still `code`. Otherwise, or with no connection, the general text for the code stands in.
  const char* message =
      db && sqlite3_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return shown_path(path) + ": " + message;
}

void check(sqlite3* db, const std::string& path, int code) {
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
    throw StoreFault{store_failure(db, path, code)};
  }
}

void execute(sqlite3* db, const std::string& path, const char* sql) {
  check(db, path, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

std::string shown_path(std::string_view path) {
  return shown_line(path);
}

// Only a reference to `path` is kept, so the caller's string must outlive the statement.
Statement::Statement(sqlite3* db, const std::string& path, const char* sql) : db_(db), path_(path) {
  // When this throws, the destructor does not run, but a failed prepare leaves `statement_` null,
  // so nothing leaks.
  check(db_, path_, sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr));
}

Statement& Statement::bind(int parameter, std::string_view text) {
  // SQLITE_TRANSIENT has SQLite copy the bytes at once, so `text` need not last until the step.
  check(db_, path_,
        sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind(int parameter, int value) {
  check(db_, path_, sqlite3_bind_int(statement_, parameter, value));
  return *this;
}

Statement& Statement::bind_null(int parameter) {
  check(db_, path_, sqlite3_bind_null(statement_, parameter));
  return *this;
}

bool Statement::step() {
  const int code = sqlite3_step(statement_);
  check(db_, path_, code);
  return code == SQLITE_ROW;
}

std::string Statement::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // Asked for after the text, since reading that may convert the value and change its length.
  const int size = sqlite3_column_bytes(statement_, column);
  // A null pointer means either an SQL NULL, read as an empty string, or memory run out; only the
  // error code tells them apart.
  if (!bytes && sqlite3_errcode(db_) == SQLITE_NOMEM) check(db_, path_, SQLITE_NOMEM);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

int Statement::integer(int column) const {
  return sqlite3_column_int(statement_, column);
}

}  // namespace shelf
