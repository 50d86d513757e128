// Reading a recipe file and checking it against the catalogue's rules, for the
// recipe compiler that turns the files into the programs' constant data at build
// time, and for the user's own recipes, kept in a file of the same format that
// the command line reads at run time. Every fault is reported with the file, the
// line, the recipe (category and number) and the rule broken. What the reader
// gives holds views of the file's text, which must outlive it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ingredient_mark.h"

namespace catalogue {

struct FileLine {
  std::string_view text;
  int column = 1;
  char media = 'b';  // 'b' both, 's' screen only, 'p' paper only
  int source_line = 0;
  std::vector<PlacedIngredient> ingredients;  // the ingredients its mark takes, as listed
  bool heading = false;         // the line heads a part of the recipe ("TOPPING:"), marked '='
  bool whole_counts = false;    // its counts stay whole when the recipe is scaled, marked '!'
  bool method_amounts = false;  // its marked parts are amounts of the method, marked '~'
  bool choice = false;          // the line begins one of the recipe's alternatives, marked '?'
};

// A recipe of the book that one of a recipe's ingredients names, from its
// setting "uses: FRUIT PIES:PASTRY *1/2": the menu words or title, the part
// (the start of a heading's name), or empty for the whole, and how much of it.
struct FileUse {
  std::string_view title;
  std::string_view part;
  int numerator = 1;
  int denominator = 1;
  std::string_view ingredient;  // the ingredient that holds the title, found when checked
  int source_line = 0;
};

struct FileRecipe {
  int number = 0;
  std::string_view menu_title;
  std::string_view title;
  int title_column = 0;
  int underline_length = 0;
  std::optional<int> paper_lines;
  std::string_view yield;  // what the recipe says it makes, as a count: "36 cookies"; or empty
  // Why a larger recipe is made in batches ("a larger pot boils over and burns."), or empty.
  std::string_view batches;
  // What a smaller one makes of a recipe of one piece ("a pie of 7 inches"), or empty.
  std::string_view one_piece;
  std::vector<FileUse> uses;
  std::vector<FileLine> lines;
  int source_line = 0;
};

struct FileCategory {
  int number = 0;
  std::string_view heading;
  std::string_view name;  // the category in plain words, as print jobs are named
  int heading_column = 0;
  bool menu_gap = false;
  std::optional<int> printed_lines;
  std::vector<FileRecipe> recipes;
};

struct ParsedFile {
  FileCategory category;
  std::vector<std::string> faults;  // empty when the file keeps every rule
};

inline constexpr int kLongestLine = 76;
inline constexpr int kMostScreenLines = 19;
inline constexpr int kMostCakeScreenLines = 17;
inline constexpr int kCakeCategory = 5;
// The user's own recipes are the seventh collection, beside the book's six.
inline constexpr int kOwnCategory = 7;

// Which rules a file keeps: a category of the book (1 to 6), whose recipes fit
// their screens; or the user's own recipes (category 7), which no screen shows,
// so that a recipe may have any number of lines; its title, like every line,
// is printable ASCII of at most 76 characters.
enum class FileRules { book, own };

// Whether every character is printable ASCII, as a line's must be.
bool is_printable_ascii(std::string_view text);

// Whether a yield is a count: "36 cookies", "12-15 servings", a whole number
// or a range of two, a blank and words in lower case.
bool is_yield_count(std::string_view yield);

// The two halves of a body line, "s@29+<34|TEXT": the marker before the first
// '|' and the text after it.
struct BodyLine {
  std::string_view marker;
  std::string_view text;
};

// The halves of a line, neither empty nor a comment, when it is a body line;
// nothing for a setting ("title column: 31").
std::optional<BodyLine> body_line_of(std::string_view line);

// What a body line's marker says: "s@29=!+<34" is screen only, at column 29,
// a heading whose counts stay whole, with the ingredient mark "+<34"; "~+>5<17"
// marks an amount of the method rather than an ingredient.
struct LineMarker {
  char media = 'b';                  // 'b' both, 's' screen only, 'p' paper only
  std::optional<int> column;         // 1 to 80; nothing when the marker is not one the format has
  bool heading = false;              // '='
  bool whole_counts = false;         // '!'
  bool method_amounts = false;       // '~'
  bool choice = false;               // '?'
  std::string_view ingredient_mark;  // from its '+' on, or empty
};

LineMarker read_line_marker(std::string_view marker);

// Reads and checks one category's file; `file_name` is used in the fault
// messages. The texts of the result are views of `contents`.
ParsedFile parse_recipe_file(std::string_view file_name, std::string_view contents,
                             FileRules rules = FileRules::book);

// Checks the `uses:` of the categories' recipes against the recipes they
// name and finds the ingredient each names; returns the faults.
std::vector<std::string> check_uses(std::vector<FileCategory>& categories);

// The number of lines the category's printout has.
int printed_line_count(const FileCategory& category);

}  // namespace catalogue
