// The word index's table and its statements, through SQLite's C API: the
// rows a recipe's pieces make, the query a search makes of the words, and the
// index's own tokenizer, asked for the terms of a word.
#include "shelf/library/full_text.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace shelf {

namespace {

// How the index reads a text into terms: Porter's stems of unicode61's words.
constexpr std::string_view kTokenizer = "porter unicode61 remove_diacritics 2";

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The statement, or none when SQLite refuses it.
Statement prepared(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return Statement(statement);
}

bool executed(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool bound_text(sqlite3_stmt* statement, int index, std::string_view text) {
  return text.size() <= INT_MAX &&
         sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

const char* kind_name(PieceKind kind) {
  switch (kind) {
    case PieceKind::title:
      return "title";
    case PieceKind::ingredient:
      return "ingredient";
    case PieceKind::step:
      return "step";
    case PieceKind::line:
      break;
  }
  return "line";
}

[[noreturn]] void index_broken(const char* what) {
  std::fprintf(stderr, "ovencraftworks: SQLite's full-text index: %s\n", what);
  std::abort();
}

sqlite3* memory_database() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) index_broken("no database in memory");
  return db;
}

// The word as an FTS5 string, which the query reads as the word's terms in a
// row and nothing else: between double quotes, each of its own doubled. A NUL
// would end the query's text, so it parts words as a space does.
std::string quoted_word(std::string_view word) {
  std::string quoted = "\"";
  for (const char c : word) {
    quoted += c == '\0' ? ' ' : c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// What a search has found of a recipe so far: how many of the words it holds,
// and the piece it would show, the first after its title that holds one.
struct Held {
  std::size_t words = 0;
  bool title_only = true;
  int place = 0;
  std::string text;
};

// A recipe's rows are numbered from its first, one for each piece, so that
// its rows are found by their numbers, never by a look through the index.
constexpr sqlite3_int64 kPlacesOfARecipe = sqlite3_int64(1) << 32;

sqlite3_int64 first_row_of(int recipe) {
  return recipe * kPlacesOfARecipe;
}

// Keeps the select's row (its kind, then its text, are its columns 1 and 2)
// as the piece shown if it comes before the one kept. Its kind and text are
// read only here, as each is a read of the index's content for the row.
void keep_if_first(sqlite3_stmt* select, int place, Held& piece) {
  if (!piece.text.empty() && !piece.title_only && place >= piece.place) return;
  const bool title =
      std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))) ==
      kind_name(PieceKind::title);
  if (piece.text.empty() || (piece.title_only && !title) ||
      (piece.title_only == title && place < piece.place)) {
    piece.title_only = title;
    piece.place = place;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    piece.text = text ? text : "";
  }
}

// Reads the rows that the select found, of the word numbered `word`, into `held`:
// the first word's recipes, or only those that held every word before it. A
// row's number holds its recipe and its place.
bool read_rows(sqlite3_stmt* select, std::size_t word, std::map<int, Held>& held) {
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW) {
    const sqlite3_int64 row = sqlite3_column_int64(select, 0);
    const auto recipe = static_cast<int>(row / kPlacesOfARecipe);
    const auto found = held.find(recipe);
    if (word > 0 && (found == held.end() || found->second.words < word)) continue;
    Held& piece = word > 0 ? found->second : held[recipe];
    piece.words = word + 1;
    keep_if_first(select, static_cast<int>(row % kPlacesOfARecipe), piece);
  }
  return stepped == SQLITE_DONE;
}

int add_term(void* terms, int flags, const char* token, int size, int, int) {
  // A colocated token is another form of the one before it; the porter tokenizer makes none.
  if ((flags & FTS5_TOKEN_COLOCATED) == 0) {
    static_cast<std::vector<std::string>*>(terms)->emplace_back(token,
                                                                static_cast<std::size_t>(size));
  }
  return SQLITE_OK;
}

fts5_api* fts5_of(sqlite3* db) {
  fts5_api* api = nullptr;
  const Statement select = prepared(db, "SELECT fts5(?1)");
  if (!select) index_broken("this SQLite has no FTS5");
  sqlite3_bind_pointer(select.get(), 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
  sqlite3_step(select.get());
  if (!api) index_broken("this SQLite has no FTS5");
  return api;
}

// The tokenizer the table names, made once for the run in a database of its own.
struct Tokenizer {
  sqlite3* db = nullptr;  // where FTS5 is found, kept as long as the tokenizer
  fts5_tokenizer methods = {};
  Fts5Tokenizer* made = nullptr;
};

const Tokenizer& index_tokenizer() {
  static const Tokenizer tokenizer = [] {
    std::vector<std::string> words;  // its name, then its arguments
    for (std::size_t at = 0; at < kTokenizer.size();) {
      const std::size_t end = std::min(kTokenizer.find(' ', at), kTokenizer.size());
      words.emplace_back(kTokenizer.substr(at, end - at));
      at = end + 1;
    }
    std::vector<const char*> arguments;
    for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(words[i].c_str());
    Tokenizer made;
    made.db = memory_database();
    fts5_api* const api = fts5_of(made.db);
    void* data = nullptr;
    if (api->xFindTokenizer(api, words[0].c_str(), &data, &made.methods) != SQLITE_OK ||
        made.methods.xCreate(data, arguments.data(), static_cast<int>(arguments.size()),
                             &made.made) != SQLITE_OK) {
      index_broken("its tokenizer cannot be made");
    }
    return made;
  }();
  return tokenizer;
}

Statement piece_insert(sqlite3* db) {
  return prepared(
      db, "INSERT INTO word_index (text, recipe, place, kind, rowid) VALUES (?, ?, ?, ?, ?)");
}

// Adds the rows of the recipe's pieces by `insert` (a piece_insert's).
bool inserted(sqlite3_stmt* insert, int recipe, std::span<const Piece> pieces) {
  for (std::size_t place = 0; place < pieces.size(); ++place) {
    const Piece& piece = pieces[place];
    if (piece.text.empty()) continue;
    if (place > INT_MAX) index_broken("a recipe of more pieces than a row's number holds");
    const auto at = static_cast<int>(place);
    const bool added = bound_text(insert, 1, piece.text) &&
                       sqlite3_bind_int(insert, 2, recipe) == SQLITE_OK &&
                       sqlite3_bind_int(insert, 3, at) == SQLITE_OK &&
                       bound_text(insert, 4, kind_name(piece.kind)) &&
                       sqlite3_bind_int64(insert, 5, first_row_of(recipe) + at) == SQLITE_OK &&
                       sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    if (!added) return false;
  }
  return true;
}

}  // namespace

bool create_word_index(sqlite3* db) {
  return executed(
      db,
      "CREATE VIRTUAL TABLE IF NOT EXISTS word_index USING fts5(text, recipe UNINDEXED, "
      "place UNINDEXED, kind UNINDEXED, tokenize = '" +
          std::string(kTokenizer) + "')");
}

bool index_pieces(sqlite3* db, int recipe, std::span<const Piece> pieces) {
  const Statement insert = piece_insert(db);
  return insert && inserted(insert.get(), recipe, pieces);
}

std::vector<Piece> own_recipe_pieces(const OwnRecipe& recipe) {
  std::vector<Piece> pieces = {{PieceKind::title, recipe.name}};
  for (const std::string& ingredient : recipe.ingredients) {
    pieces.push_back({PieceKind::ingredient, ingredient});
  }
  for (const MethodPart& part : recipe.method) {
    for (const std::string& step : part.steps) pieces.push_back({PieceKind::step, step});
  }
  return pieces;
}

bool index_own_recipe(sqlite3* db, const OwnRecipe& recipe) {
  return unindex_own_recipe(db, recipe.number) &&
         index_pieces(db, recipe.number, own_recipe_pieces(recipe));
}

bool unindex_own_recipe(sqlite3* db, int number) {
  const Statement remove = prepared(db, "DELETE FROM word_index WHERE rowid BETWEEN ? AND ?");
  return remove && sqlite3_bind_int64(remove.get(), 1, first_row_of(number)) == SQLITE_OK &&
         sqlite3_bind_int64(remove.get(), 2, first_row_of(number + 1) - 1) == SQLITE_OK &&
         sqlite3_step(remove.get()) == SQLITE_DONE;
}

bool reindex_own_recipes(sqlite3* db, std::span<const OwnRecipe> recipes) {
  if (!create_word_index(db) || !executed(db, "DELETE FROM word_index")) return false;
  const Statement insert = piece_insert(db);
  if (!insert) return false;
  for (const OwnRecipe& recipe : recipes) {
    if (!inserted(insert.get(), recipe.number, own_recipe_pieces(recipe))) return false;
  }
  return true;
}

std::optional<std::vector<FoundPiece>> find_words(sqlite3* db,
                                                  const std::vector<std::string>& words,
                                                  SearchIn where) {
  const Statement select = prepared(
      db, std::string("SELECT rowid, kind, text FROM word_index WHERE word_index MATCH ?") +
              (where == SearchIn::ingredients ? " AND kind = 'ingredient'" : ""));
  if (!select) return {};
  std::map<int, Held> held;
  for (std::size_t word = 0; word < words.size(); ++word) {
    // The stemmer leaves "pie" as it is but makes "pies" "pi", so a word
    // also finds what its plural's stem finds, where the "s" joins its last
    // term rather than making one of its own ("&s").
    const std::string& typed = words[word];
    const std::string plural = typed + "s";
    const bool has_plural =
        !index_terms(typed).empty() && index_terms(plural).size() == index_terms(typed).size();
    const std::string quoted =
        quoted_word(typed) + (has_plural ? " OR " + quoted_word(plural) : std::string());
    sqlite3_reset(select.get());
    if (!bound_text(select.get(), 1, quoted) || !read_rows(select.get(), word, held)) return {};
  }
  std::vector<FoundPiece> found;
  for (auto& [recipe, piece] : held) {
    if (piece.words == words.size()) found.push_back({recipe, std::move(piece.text)});
  }
  return found;
}

std::vector<std::string> index_terms(std::string_view text) {
  if (text.size() > INT_MAX) index_broken("a text too long to read into terms");
  const Tokenizer& tokenizer = index_tokenizer();
  std::vector<std::string> terms;
  tokenizer.methods.xTokenize(tokenizer.made, &terms, FTS5_TOKENIZE_DOCUMENT, text.data(),
                              static_cast<int>(text.size()), add_term);
  return terms;
}

std::string term_start(std::string_view term) {
  return std::string(term.substr(0, std::max<std::size_t>(term.size(), 3) - 2));
}

MemoryIndex::MemoryIndex() : db_(memory_database()) {
  if (!create_word_index(db_) || !executed(db_, "BEGIN")) index_broken(sqlite3_errmsg(db_));
  insert_ = piece_insert(db_).release();
  if (!insert_) index_broken(sqlite3_errmsg(db_));
}

MemoryIndex::~MemoryIndex() {
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

void MemoryIndex::add(int recipe, std::span<const Piece> pieces) {
  if (!inserted(insert_, recipe, pieces)) index_broken(sqlite3_errmsg(db_));
}

std::vector<FoundPiece> MemoryIndex::find(const std::vector<std::string>& words, SearchIn where) {
  if (adding_ && !executed(db_, "COMMIT")) index_broken(sqlite3_errmsg(db_));
  adding_ = false;
  auto found = find_words(db_, words, where);
  if (!found) index_broken(sqlite3_errmsg(db_));
  return std::move(*found);
}

}  // namespace shelf
