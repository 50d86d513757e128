// The recipes' words in SQLite's full-text index (FTS5): one row for each
// piece of a recipe that a search looks at (its title, an ingredient, a step
// of its method, or a line of the book's page), with the recipe's number, the
// piece's place in the recipe and its kind. Words are kept and looked for by
// their stem (Porter's rules over Unicode words, in any case, accents folded),
// so "eggs" finds "1 Egg", "creme" finds "Crème" and "ice" finds "Icing", while
// "apple" does not find "Applesauce". Each word a user types is looked for as
// a word, never read as the index's query syntax. The own recipes' index lives
// in their store's database, in the table word_index(text, recipe UNINDEXED,
// place UNINDEXED, kind UNINDEXED), each row's rowid the recipe's number
// times 2^32 and the piece's place, so that a recipe's rows are reached
// without reading the others; it changes with them: its functions are
// called within the store's transaction that changes the recipes, so that a
// refusal leaves both as they were, and each says false when SQLite refused
// (sqlite3_errmsg then says why). The book's index is made in a database in
// memory for each search.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shelf/library/own_recipe.h"

struct sqlite3;
struct sqlite3_stmt;

namespace shelf {

// Where the words are looked for: the title and the text, or the ingredients.
enum class SearchIn { title_and_text, ingredients };

enum class PieceKind { title, ingredient, step, line };

// A piece of a recipe as it is indexed; `text` is a view of the caller's.
struct Piece {
  PieceKind kind = PieceKind::line;
  std::string_view text;
};

// Makes the index's table in `db` unless it is there.
bool create_word_index(sqlite3* db);

// Indexes the pieces of the recipe of that number, in order (their places 0, 1, 2 ...).
bool index_pieces(sqlite3* db, int recipe, std::span<const Piece> pieces);

// An own recipe's pieces: its name, each ingredient, each step of its method.
std::vector<Piece> own_recipe_pieces(const OwnRecipe& recipe);

// Indexes a stored own recipe (recipe.number is set) by its pieces, in place
// of what the index held of that number.
bool index_own_recipe(sqlite3* db, const OwnRecipe& recipe);

// Takes the own recipe of that number out of the index (none there is no fault).
bool unindex_own_recipe(sqlite3* db, int number);

// Makes the index anew from these recipes alone, for a store that was made
// before it had one, or whose index is in doubt.
bool reindex_own_recipes(sqlite3* db, std::span<const OwnRecipe> recipes);

// A recipe that holds every word: its number, and the text of the piece shown
// for it, the first piece after its title that holds one of the words, else its title.
struct FoundPiece {
  int recipe = 0;
  std::string text;
};

// The recipes of the index that hold every word, in any of their pieces or
// only in their ingredients, by their numbers in order; nothing when SQLite
// refused. Each word is looked for as its terms in a row, as the index keeps them.
std::optional<std::vector<FoundPiece>> find_words(sqlite3* db,
                                                  const std::vector<std::string>& words,
                                                  SearchIn where = SearchIn::title_and_text);

// The terms the index keeps of a text, in order: its words, in lower case,
// accents folded, by their stems ("Crème Icings" is "creme", "ic"). None for
// a text with no letter or digit.
std::vector<std::string> index_terms(std::string_view text);

// The start that every word the index keeps under the term begins with, in
// lower case and accents folded: the term less its last two letters, which
// the stemming may have rewritten ("cherri" of "cherry" and "cherries" gives
// "cher"), and at least its first letter.
std::string term_start(std::string_view term);

// An index of this run in a database in memory, filled and then searched, as
// the book's is for each search. Nothing but a fault of SQLite's own can stop
// it, and that ends the program with SQLite's message.
class MemoryIndex {
 public:
  MemoryIndex();
  ~MemoryIndex();
  MemoryIndex(const MemoryIndex&) = delete;
  MemoryIndex& operator=(const MemoryIndex&) = delete;

  void add(int recipe, std::span<const Piece> pieces);
  std::vector<FoundPiece> find(const std::vector<std::string>& words, SearchIn where);

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;  // adds a piece's row
  bool adding_ = true;  // within the transaction that adds the rows, written out at once
};

}  // namespace shelf
