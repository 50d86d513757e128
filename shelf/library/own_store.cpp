// Opening the store: the checks on its file before SQLite sees it, the
// read-only ways in where its folder cannot be written, the schema made in
// the transaction that moves the earlier own file in, and the transactions.
#include "shelf/library/own_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kit/terminal/write_all.h"
#include "shelf/library/earlier_own_file.h"
#include "shelf/library/full_text.h"
#include "shelf/library/store_statement.h"

namespace shelf {

namespace {

constexpr const char* kFileName = "recipes.sqlite3";
constexpr int kSchemaVersion = 1;
constexpr int kBusyMilliseconds = 30000;

constexpr const char* kSchema = R"(
CREATE TABLE recipe(
  number INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  yield TEXT NOT NULL,
  yield_count INTEGER NOT NULL,
  ingredients TEXT NOT NULL,  -- a JSON array of texts
  method TEXT NOT NULL,       -- a JSON array of {"heading", "steps"}
  prep_time TEXT NOT NULL,
  cook_time TEXT NOT NULL,
  total_time TEXT NOT NULL,
  categories TEXT NOT NULL,   -- JSON arrays of texts
  keywords TEXT NOT NULL,
  author TEXT NOT NULL,
  source TEXT NOT NULL,
  added TEXT NOT NULL,
  extra TEXT NOT NULL         -- a JSON object
);
CREATE INDEX recipe_name ON recipe(name);
PRAGMA user_version = 1;
)";

StoreFault system_fault(const std::string& path, std::string_view what) {
  return {shown_path(path) + ": " + std::string(what) + ": " + std::strerror(errno)};
}

// The folder and those above it that are missing, each made for the user alone.
void make_folders(const std::string& folder) {
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      throw system_fault(part, "cannot make the folder");
    }
    if (at == std::string::npos) return;
  }
}

// The file made empty for the user alone where it is missing (SQLite would
// make it readable by all); an empty file is an empty database.
void make_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) throw system_fault(path, "cannot be made");
  if (fd >= 0) ::close(fd);
}

// The path as a file: URI with these parameters.
std::string uri_of(const std::string& path, std::string_view parameters) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto u = static_cast<unsigned char>(c);
      uri += {'%', kHex[u >> 4], kHex[u & 15]};
    } else {
      uri += c;
    }
  }
  return uri + "?" + std::string(parameters);
}

sqlite3* connect(const std::string& path, const std::string& name, int flags) {
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
  if (code != SQLITE_OK) {
    const std::string line = store_failure(db, path, code);
    sqlite3_close(db);
    throw StoreFault{line};
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  return db;
}

// Whether the database can be read: its header and schema.
int probe(sqlite3* db) {
  return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
}

// Read only: as a database others may change, or else, where even that needs
// a file beside it that cannot be made, as one that does not change.
sqlite3* connect_read_only(const std::string& path) {
  sqlite3* db = connect(path, uri_of(path, "mode=ro"), SQLITE_OPEN_READONLY);
  if (probe(db) == SQLITE_OK) return db;
  sqlite3_close(db);
  return connect(path, uri_of(path, "immutable=1"), SQLITE_OPEN_READONLY);
}

int user_version(sqlite3* db, const std::string& path) {
  Statement version(db, path, "PRAGMA user_version");
  return version.step() ? version.integer(0) : 0;
}

void refuse_newer(const std::string& path, int version) {
  if (version > kSchemaVersion) {
    throw StoreFault{shown_path(path) + ": was written by a newer ovencraftworks (its schema " +
                     std::to_string(version) + ", this one knows " +
                     std::to_string(kSchemaVersion) + "); it is left as it is"};
  }
}

void say_moved(int count, const std::string& earlier) {
  const std::string line = "ovencraftworks: moved " + std::to_string(count) + " recipe" +
                           (count == 1 ? "" : "s") + " from " + shown_path(earlier) + " into " +
                           kFileName + "; the text file is left as it was\n";
  kit::write_all_to(STDERR_FILENO, line);
}

// A new database is switched to WAL under a lock on all of it, and two
// programs making it at once can each hold the part the other waits for,
// which SQLite tells at once instead of waiting: one of them tries again.
void switch_to_wal(sqlite3* db, const std::string& path) {
  constexpr int kPause = 10;
  for (int waited = 0;; waited += kPause) {
    const int code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if ((code & 0xff) != SQLITE_BUSY || waited >= kBusyMilliseconds) {
      check(db, path, code);
      return;
    }
    sqlite3_sleep(kPause);
  }
}

bool is_there(const std::string& path) {
  struct stat status = {};
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

std::optional<std::string> own_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/')
    return std::string(xdg_data_home) + "/ovencraftworks";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/ovencraftworks";
  return {};
}

std::unique_ptr<OwnStore> OwnStore::open(Access access) {
  const auto folder = own_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (folder) return open_at(*folder + "/" + kFileName, access);
  if (access == Access::read) return nullptr;
  throw StoreFault{
      "there is no place for your own recipes: neither XDG_DATA_HOME nor HOME is an absolute "
      "path"};
}

std::unique_ptr<OwnStore> OwnStore::open_at(const std::string& path, Access access) {
  const std::string folder = path.substr(0, path.rfind('/'));
  const std::string earlier = folder + "/" + kEarlierOwnFileName;
  struct stat status = {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) throw system_fault(path, "cannot be read");
  if (exists && !S_ISREG(status.st_mode)) {
    throw StoreFault{shown_path(path) + ": is not a regular file, and only one can keep recipes"};
  }
  if (!exists && access == Access::read && !is_there(earlier)) return nullptr;
  const bool folder_writable = ::access(folder.c_str(), W_OK) == 0;
  if (!exists && access == Access::read && is_there(folder) && !folder_writable) {
    return read_into_memory(path, earlier);
  }
  const bool can_write = access == Access::change || !exists || folder_writable;
  if (can_write) {
    make_folders(folder);
    // SQLite's own word for it would be that it cannot open the file.
    if (::access(folder.c_str(), W_OK) != 0) {
      throw system_fault(path, "cannot be changed, as its folder cannot be written");
    }
    make_file(path);
  }
  sqlite3* db =
      can_write ? connect(path, uri_of(path, ""), SQLITE_OPEN_READWRITE) : connect_read_only(path);
  std::unique_ptr<OwnStore> store(new OwnStore(path, db));
  if (!can_write && user_version(db, path) == 0 && is_there(earlier)) {
    return read_into_memory(path, earlier);
  }
  store->make_schema(can_write, earlier, true);
  return store;
}

std::unique_ptr<OwnStore> OwnStore::read_into_memory(const std::string& path,
                                                     const std::string& earlier) {
  std::unique_ptr<OwnStore> store(
      new OwnStore(path, connect(path, ":memory:", SQLITE_OPEN_READWRITE)));
  store->make_schema(true, earlier, false);
  return store;
}

OwnStore::~OwnStore() {
  sqlite3_close(db_);
}

void OwnStore::make_schema(bool can_write, const std::string& earlier_file, bool say_so) {
  int version = user_version(db_, path_);
  refuse_newer(path_, version);
  if (version == kSchemaVersion || !can_write) return;
  switch_to_wal(db_, path_);
  int moved = -1;  // none moved in: there was no earlier file, or another program moved it
  change([&] {
    version = user_version(db_, path_);
    refuse_newer(path_, version);
    if (version == kSchemaVersion) return;  // made by another program meanwhile
    execute(db_, path_, kSchema);
    indexed(create_word_index(db_));
    const EarlierOwnFile earlier = read_earlier_own_file(earlier_file);
    if (!earlier.fault.empty()) throw StoreFault{earlier.fault};
    for (const OwnRecipe& recipe : earlier.recipes) add(recipe);
    if (earlier.exists) moved = static_cast<int>(earlier.recipes.size());
  });
  if (moved >= 0 && say_so) say_moved(moved, earlier_file);
}

void OwnStore::begin() {
  execute(db_, path_, "BEGIN IMMEDIATE");
}

void OwnStore::commit() {
  execute(db_, path_, "COMMIT");
}

void OwnStore::roll_back() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace shelf
