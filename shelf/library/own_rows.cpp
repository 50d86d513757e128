// The store's recipes as rows: the texts in columns of their own, the lists
// as JSON arrays and the method as a JSON array of {"heading", "steps"}, read
// back as they were written. A row that is not so (changed by another
// program) is refused with its number.
#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "shelf/library/full_text.h"
#include "shelf/library/own_store.h"
#include "shelf/library/store_statement.h"

namespace shelf {

namespace {

using nlohmann::json;

constexpr const char* kColumns =
    "number, name, description, yield, yield_count, ingredients, method, prep_time, cook_time, "
    "total_time, categories, keywords, author, source, added, extra";

std::string json_text(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json method_json(const std::vector<MethodPart>& method) {
  json parts = json::array();
  for (const MethodPart& part : method) {
    parts.push_back({{"heading", part.heading}, {"steps", part.steps}});
  }
  return parts;
}

std::vector<std::string> texts_of(const json& value) {
  return value.get<std::vector<std::string>>();
}

std::vector<MethodPart> method_of(const json& value) {
  std::vector<MethodPart> method;
  for (const json& part : value) {
    method.push_back({part.at("heading").get<std::string>(), texts_of(part.at("steps"))});
  }
  return method;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

// The recipe of the row the statement stands on, its columns in kColumns' order.
OwnRecipe recipe_of_row(const Statement& row, const std::string& path) {
  OwnRecipe recipe;
  recipe.number = row.integer(0);
  try {
    recipe.name = row.text(1);
    recipe.description = row.text(2);
    recipe.yield = row.text(3);
    recipe.yield_count = row.integer(4);
    recipe.ingredients = texts_of(json::parse(row.text(5)));
    recipe.method = method_of(json::parse(row.text(6)));
    recipe.prep_time = row.text(7);
    recipe.cook_time = row.text(8);
    recipe.total_time = row.text(9);
    recipe.categories = texts_of(json::parse(row.text(10)));
    recipe.keywords = texts_of(json::parse(row.text(11)));
    recipe.author = row.text(12);
    recipe.source = row.text(13);
    recipe.added = row.text(14);
    recipe.extra = row.text(15);
  } catch (const json::exception& damaged) {
    throw StoreFault{shown_path(path) + ": recipe mine/" + std::to_string(recipe.number) +
                     " is damaged: " + shown_path(damaged.what())};
  }
  return recipe;
}

}  // namespace

bool OwnStore::has_schema() const {
  Statement version(db_, path_, "PRAGMA user_version");
  return version.step() && version.integer(0) != 0;
}

std::vector<OwnRecipe> OwnStore::recipes() const {
  std::vector<OwnRecipe> all;
  if (!has_schema()) return all;
  Statement rows(db_, path_,
                 (std::string("SELECT ") + kColumns + " FROM recipe ORDER BY number").c_str());
  while (rows.step()) all.push_back(recipe_of_row(rows, path_));
  return all;
}

namespace {

// The statement that writes the recipe's row: `verb` is INSERT, or INSERT OR
// REPLACE for one that takes the place of the row of its number.
void write_row(sqlite3* db, const std::string& path, const OwnRecipe& recipe,
               const std::string& verb) {
  Statement insert(db, path,
                   (verb + " INTO recipe(" + kColumns +
                    ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                    "?16)")
                       .c_str());
  if (recipe.number > 0) {
    insert.bind(1, recipe.number);
  } else {
    insert.bind_null(1);
  }
  insert.bind(2, recipe.name).bind(3, recipe.description).bind(4, recipe.yield);
  insert.bind(5, recipe.yield_count).bind(6, json_text(recipe.ingredients));
  insert.bind(7, json_text(method_json(recipe.method))).bind(8, recipe.prep_time);
  insert.bind(9, recipe.cook_time).bind(10, recipe.total_time);
  insert.bind(11, json_text(recipe.categories)).bind(12, json_text(recipe.keywords));
  insert.bind(13, recipe.author).bind(14, recipe.source);
  insert.bind(15, recipe.added.empty() ? today() : recipe.added).bind(16, recipe.extra);
  insert.step();
}

}  // namespace

int OwnStore::add(const OwnRecipe& recipe) {
  write_row(db_, path_, recipe, "INSERT");
  OwnRecipe numbered = recipe;
  numbered.number = static_cast<int>(sqlite3_last_insert_rowid(db_));
  // A number is never given twice, so the index holds nothing of it; and a
  // removal of none would have the index write out what it holds so far.
  indexed(index_pieces(db_, numbered.number, own_recipe_pieces(numbered)));
  return numbered.number;
}

bool OwnStore::replace(const OwnRecipe& recipe) {
  Statement kept(db_, path_, "SELECT 1 FROM recipe WHERE number = ?1");
  if (recipe.number <= 0 || !kept.bind(1, recipe.number).step()) return false;
  write_row(db_, path_, recipe, "INSERT OR REPLACE");
  indexed(index_own_recipe(db_, recipe));
  return true;
}

std::optional<OwnRecipe> OwnStore::remove(int number) {
  Statement row(db_, path_,
                (std::string("SELECT ") + kColumns + " FROM recipe WHERE number = ?1").c_str());
  if (!row.bind(1, number).step()) return {};
  OwnRecipe removed = recipe_of_row(row, path_);
  Statement erase(db_, path_, "DELETE FROM recipe WHERE number = ?1");
  erase.bind(1, number).step();
  indexed(unindex_own_recipe(db_, number));
  return removed;
}

void OwnStore::indexed(bool done) const {
  if (!done) throw StoreFault{store_failure(db_, path_, sqlite3_errcode(db_))};
}

namespace {

std::vector<KeptRecipe> names_read(Statement& rows) {
  std::vector<KeptRecipe> names;
  while (rows.step()) names.push_back({rows.integer(0), rows.text(1)});
  return names;
}

// From this many numbers on, their names are read in one pass over the
// names' index, the number of each in its rows, rather than a seek for each.
constexpr std::size_t kManyNumbers = 10000;

bool by_number(const KeptRecipe& one, const KeptRecipe& other) {
  return one.number < other.number;
}

}  // namespace

std::vector<KeptRecipe> OwnStore::names_among(const std::vector<int>& numbers) const {
  std::vector<int> wanted = numbers;
  std::sort(wanted.begin(), wanted.end());
  Statement rows(db_, path_, "SELECT number, name FROM recipe");
  std::vector<KeptRecipe> names;
  while (rows.step()) {
    const int number = rows.integer(0);
    if (std::binary_search(wanted.begin(), wanted.end(), number)) {
      names.push_back({number, rows.text(1)});
    }
  }
  std::sort(names.begin(), names.end(), by_number);
  return names;
}

std::vector<KeptRecipe> OwnStore::names() const {
  if (!has_schema()) return {};
  Statement rows(db_, path_, "SELECT number, name FROM recipe ORDER BY number");
  return names_read(rows);
}

std::vector<KeptRecipe> OwnStore::names_of(const std::vector<int>& numbers) const {
  if (!has_schema()) return {};
  if (numbers.size() >= kManyNumbers) return names_among(numbers);
  Statement rows(db_, path_,
                 "SELECT number, name FROM recipe WHERE number IN (SELECT value FROM "
                 "json_each(?1)) ORDER BY number");
  return names_read(rows.bind(1, json_text(numbers)));
}

int OwnStore::count() const {
  if (!has_schema()) return 0;
  Statement rows(db_, path_, "SELECT count(*) FROM recipe");
  return rows.step() ? rows.integer(0) : 0;
}

std::optional<OwnRecipe> OwnStore::recipe(int number) const {
  if (!has_schema()) return {};
  Statement row(db_, path_,
                (std::string("SELECT ") + kColumns + " FROM recipe WHERE number = ?1").c_str());
  if (!row.bind(1, number).step()) return {};
  return recipe_of_row(row, path_);
}

std::optional<KeptRecipe> OwnStore::same_as(const OwnRecipe& recipe) const {
  Statement same(db_, path_,
                 "SELECT number, name FROM recipe WHERE name = ?1 AND ingredients = ?2 "
                 "ORDER BY number LIMIT 1");
  if (!same.bind(1, recipe.name).bind(2, json_text(recipe.ingredients)).step()) return {};
  return KeptRecipe{same.integer(0), same.text(1)};
}

}  // namespace shelf
