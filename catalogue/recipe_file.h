// Reading a recipe file and checking it against the catalogue's rules, for the
// recipe compiler that turns the files into the programs' constant data at build
// time, and for the user's own recipes, kept in a file of the same format that
// the command line reads at run time. Every fault is reported with the file, the
// line, the recipe (category and number) and the rule broken.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ingredient_mark.h"

namespace catalogue {

struct FileLine {
  std::string text;
  int column = 1;
  char media = 'b';  // 'b' both, 's' screen only, 'p' paper only
  int source_line = 0;
  std::vector<PlacedIngredient> ingredients;  // the ingredients its mark takes, as listed
  bool heading = false;       // the line heads a part of the recipe ("TOPPING:"), marked '='
  bool whole_counts = false;  // its counts stay whole when the recipe is scaled, marked '!'
};

struct FileRecipe {
  int number = 0;
  std::string menu_title;
  std::string title;
  int title_column = 0;
  int underline_length = 0;
  std::optional<int> paper_lines;
  std::string yield;  // what the recipe says it makes, as a count: "36 cookies"; or empty
  std::vector<FileLine> lines;
  int source_line = 0;
};

struct FileCategory {
  int number = 0;
  std::string heading;
  std::string name;  // the category in plain words, as print jobs are named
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

// Whether a yield is a count: "36 cookies", "12-15 servings", a whole number
// or a range of two, a blank and words in lower case.
bool is_yield_count(std::string_view yield);

// Reads and checks one category's file; `file_name` is used in the fault messages.
ParsedFile parse_recipe_file(std::string_view file_name, std::string_view contents,
                             FileRules rules = FileRules::book);

// The number of lines the category's printout has.
int printed_line_count(const FileCategory& category);

}  // namespace catalogue
