// The store's calls into SQLite: a prepared statement that binds and reads
// texts whole (with their lengths, so nothing is cut), and every failure of a
// call turned into a StoreFault that names the store's file.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "shelf/library/own_store.h"

namespace shelf {

// The line that tells the failure `code` of a call on the store at `path`.
std::string store_failure(sqlite3* db, const std::string& path, int code);

// Throws the failure when `code` is no success.
void check(sqlite3* db, const std::string& path, int code);

// Runs statements that give no rows.
void execute(sqlite3* db, const std::string& path, const char* sql);

// The path with its control characters shown, for a message.
std::string shown_path(std::string_view path);

class Statement {
 public:
  Statement(sqlite3* db, const std::string& path, const char* sql);
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1.
  Statement& bind(int parameter, std::string_view text);
  Statement& bind(int parameter, int value);
  Statement& bind_null(int parameter);
  // Steps once: true when it gives a row.
  bool step();
  // Columns count from 0.
  std::string text(int column) const;
  int integer(int column) const;

 private:
  sqlite3* db_;
  const std::string& path_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace shelf
