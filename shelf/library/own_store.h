// Where the user's own recipes are kept and how: one SQLite database,
// $XDG_DATA_HOME/ovencraftworks/recipes.sqlite3 (~/.local/share/ovencraftworks/
// where XDG_DATA_HOME is unset, empty or not an absolute path), the folder
// made for the user alone and the file too. It is in WAL mode, so that readers
// never wait for a change; each change is one transaction begun with BEGIN
// IMMEDIATE, waiting up to 30 seconds for another program's, so that changes
// made at once take turns and a crash leaves all of one or none of it. The
// schema's version is its user_version; a newer one than this program knows
// is refused and never written. A file that is no regular file or no SQLite
// database is refused, never opened as one. Where the folder cannot be
// written, the recipes are still read (read-only, or as an unchanging file;
// an earlier own file that cannot be moved in is read into memory).
// The own file of the release before, my-recipes.txt in the same folder, is
// moved in when the database is made (shelf/library/earlier_own_file.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shelf/library/own_recipe.h"

struct sqlite3;

namespace shelf {

// What the store cannot do, in one line that names its file: thrown by the
// store and told by the command line as its refusal (exit status 1).
struct StoreFault {
  std::string line;
};

// The folder of the own recipes for these values of XDG_DATA_HOME and HOME
// (either may be null), or nothing when neither gives an absolute path.
std::optional<std::string> own_folder(const char* xdg_data_home, const char* home);

// A recipe already kept, as a duplicate is told.
struct KeptRecipe {
  int number = 0;
  std::string name;
};

class OwnStore {
 public:
  enum class Access { read, change };

  // The store of this user, opened for reading or for changes; for reading,
  // nothing when there is none yet (nor an earlier own file to move in).
  // Making the database moves the earlier own file into it, saying so on
  // standard error. Throws StoreFault.
  static std::unique_ptr<OwnStore> open(Access access);
  // The store of the file at `path` (its folder there already), for tests.
  static std::unique_ptr<OwnStore> open_at(const std::string& path, Access access);

  ~OwnStore();
  OwnStore(const OwnStore&) = delete;
  OwnStore& operator=(const OwnStore&) = delete;

  // The connection, for what reads or changes the store beside these calls.
  sqlite3* handle() const { return db_; }
  const std::string& path() const { return path_; }

  // Every recipe kept, by number.
  std::vector<OwnRecipe> recipes() const;

  // Runs `change` in one transaction begun with BEGIN IMMEDIATE: committed
  // when `change` returns, rolled back when it throws (and the exception
  // passed on). The calls below that change the store are made inside it.
  template <typename Change>
  void change(Change&& change) {
    begin();
    try {
      change();
    } catch (...) {
      roll_back();
      throw;
    }
    commit();
  }

  // Keeps the recipe under its number, or a new one where it has none (0),
  // dated today where it has no date; returns the number.
  int add(const OwnRecipe& recipe);
  // The recipe kept in place of the one of its number, which keeps its
  // number; false when there is none of that number.
  bool replace(const OwnRecipe& recipe);
  // The recipe of that number taken out, or nothing when there is none.
  std::optional<OwnRecipe> remove(int number);
  // The number and name of every recipe kept, by number.
  std::vector<KeptRecipe> names() const;
  // The number and name of each recipe of these numbers that is kept, by number.
  std::vector<KeptRecipe> names_of(const std::vector<int>& numbers) const;
  // How many recipes are kept.
  int count() const;
  // The recipe of that number, or nothing when there is none.
  std::optional<OwnRecipe> recipe(int number) const;

  // A recipe kept with the same name and ingredients, or nothing.
  std::optional<KeptRecipe> same_as(const OwnRecipe& recipe) const;

 private:
  OwnStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
  // Whether the schema is there: an empty database read only has none.
  bool has_schema() const;
  // names_of for many numbers, by a pass over the names.
  std::vector<KeptRecipe> names_among(const std::vector<int>& numbers) const;
  void begin();
  void commit();
  void roll_back();
  // Throws the store's failure where a change of its word index was not done.
  void indexed(bool done) const;
  // The schema made, and the earlier own file moved in (said on standard
  // error where `say_so`), where it is not yet.
  void make_schema(bool can_write, const std::string& earlier_file, bool say_so);
  // A store in memory of the earlier own file, where it cannot be moved in.
  static std::unique_ptr<OwnStore> read_into_memory(const std::string& path,
                                                    const std::string& earlier);

  std::string path_;
  sqlite3* db_;
};

}  // namespace shelf
