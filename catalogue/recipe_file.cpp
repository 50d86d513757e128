// The recipe file format (described in recipes/FORMAT.md) and the rules checked.
#include "catalogue/recipe_file.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "catalogue/ingredient_mark.h"
#include "catalogue/part_heading.h"

namespace catalogue {

namespace {

// Turns the text of a recipe file into a ParsedFile, noting each broken rule as a fault text and
// reading on, so that one pass reports many. parse_recipe_file cuts the text into lines for a
// Reader, which takes each as a remark, a setting or a body line and adds it to the category or to
// the recipe begun last, so the order of lines carries meaning. Rules that need the whole category
// wait for finish. check_uses comes after that, on all the categories together, because a recipe
// may use one from another category.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The whole text must be the number: "12x", " 12", "+12", an empty text and a value too big for
// int all give nullopt. A minus sign is read, so callers check the range themselves.
std::optional<int> to_int(std::string_view s) {
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// "s@29=+<13>14<26>27<43>44", a long marker that a body line can have, and some room.
constexpr std::size_t kLongestMarker = 40;

// Holds the file as read so far in file_ and the current line's number in line_, which the faults
// of settings and body lines quote. finish moves file_ out, so it is the last call.
class Reader {
 public:
  Reader(std::string_view file_name, FileRules rules) : file_name_(file_name), rules_(rules) {}

  // Only records the rule; the caller decides whether to go on. With a null recipe the text names
  // just the file and line.
  void fault(int line, const FileRecipe* recipe, const std::string& rule) {
    std::ostringstream out;
    out << file_name_ << ":" << line << ": ";
    if (recipe) {
      out << "category " << file_.category.number << ", recipe " << recipe->number << " ("
          << recipe->menu_title << "): ";
    }
    out << rule;
    file_.faults.push_back(out.str());
  }

  void read_line(std::string_view line, int number) {
    line_ = number;
    // An empty line of a recipe cannot be left bare, as it would be skipped here; it is written as
    // a marker and a bar, at its shortest "|".
    if (line.empty() || line.front() == '#') return;
    // Body lines are tried before settings because a recipe's text may itself hold ": ".
    if (const auto body = body_line_of(line)) return body_line(body->marker, body->text);
    // The first ": " splits the line, so a value may hold others: "recipe 3: PIES: PLAIN" has the
    // value "PIES: PLAIN".
    const auto colon = line.find(": ");
    if (colon == std::string_view::npos) return fault(number, recipe(), "cannot read this line");
    setting(line.substr(0, colon), line.substr(colon + 2));
  }

  ParsedFile finish() {
    check_category();
    return std::move(file_);
  }

 private:
  // The recipe begun last, to which settings and body lines go; null until the first "recipe N"
  // line.
  FileRecipe* recipe() {
    return file_.category.recipes.empty() ? nullptr : &file_.category.recipes.back();
  }

  void setting(std::string_view key, std::string_view value) {
    FileCategory& c = file_.category;
    if (starts_with(key, "category ")) {
      // An unreadable number becomes 0, which check_category later takes for a missing category
      // line.
      c.number = to_int(key.substr(9)).value_or(0);
      c.heading = value;
      if (rules_ == FileRules::own && c.number != kOwnCategory) {
        fault(line_, nullptr, "the category number of your own recipes must be 7");
      } else if (rules_ == FileRules::book && (c.number < 1 || c.number > 6)) {
        fault(line_, nullptr, "the category number must be 1 to 6");
      }
    } else if (starts_with(key, "recipe ")) {
      FileRecipe r;
      // An unreadable number becomes 0, which can never be the next number: with two recipes read,
      // only 3 is accepted. The recipe is added even when misnumbered, so that the lines after it
      // have an owner.
      r.number = to_int(key.substr(7)).value_or(0);
      // The title on the page starts as the menu title; a later "title" setting replaces only the
      // former.
      r.menu_title = r.title = value;
      r.source_line = line_;
      if (r.number != static_cast<int>(c.recipes.size()) + 1) {
        fault(line_, nullptr, "recipe numbers must run 1, 2, 3 ... in menu order");
      }
      c.recipes.push_back(r);
    } else if (key == "name" && !recipe()) {
      c.name = value;
    } else if (key == "heading column") {
      c.heading_column = number_setting(value);
    } else if (key == "menu gap") {
      if (value != "yes" && value != "no") fault(line_, nullptr, "menu gap is yes or no");
      c.menu_gap = value == "yes";
    } else if (key == "printed lines") {
      c.printed_lines = number_setting(value);
    } else if (!recipe()) {
      fault(line_, nullptr, "unknown setting '" + std::string(key) + "'");
    } else if (key == "title column") {
      recipe()->title_column = number_setting(value);
    } else if (key == "title") {
      recipe()->title = value;
    } else if (key == "underline") {
      recipe()->underline_length = number_setting(value);
    } else if (key == "paper lines") {
      recipe()->paper_lines = number_setting(value);
    } else if (key == "yield") {
      if (!is_yield_count(value)) {
        fault(line_, recipe(), "a yield is a count and a word in lower case, as '36 cookies'");
      }
      recipe()->yield = value;
    } else if (key == "uses") {
      use_setting(value);
    } else if (key == "batches" || key == "one piece") {
      piece_setting(key, value);
    } else {
      fault(line_, recipe(), "unknown setting '" + std::string(key) + "'");
    }
  }

  // How a recipe that does not grow or shrink as one says so, scaled.
  void piece_setting(std::string_view key, std::string_view value) {
    FileRecipe& r = *recipe();
    // Also refuses a second setting of the same kind; the first one stands.
    if (!r.batches.empty() || !r.one_piece.empty()) {
      return fault(line_, &r, "a recipe is made in batches or is one piece, not both");
    }
    if (key == "batches" && (!value.ends_with(".") || value.size() > 39)) {
      return fault(line_, &r,
                   "batches: gives the reason as a sentence, of at most 39 characters, as 'a "
                   "larger pot boils over.'");
    }
    if (key == "one piece" && (value.ends_with(".") || value.size() > 40)) {
      return fault(line_, &r,
                   "one piece: gives a few words without a full stop, as 'a pie of 7 inches'");
    }
    (key == "batches" ? r.batches : r.one_piece) = value;
  }

  // "FRUIT PIES:PASTRY *1/2": the title, the part after ':', the share after '*'.
  void use_setting(std::string_view value) {
    FileUse use;
    use.source_line = line_;
    // The share is cut off first, from the last " *", so that the part does not swallow it. "FRUIT
    // PIES:PASTRY *1/2" gives 1 and 2, then the title "FRUIT PIES" and the part "PASTRY".
    if (const auto star = value.rfind(" *"); star != std::string_view::npos) {
      const std::string_view share = value.substr(star + 2);
      const auto slash = share.find('/');
      const auto top = to_int(share.substr(0, slash));
      // A share without a slash is a whole number: "*2" is 2 over 1.
      const auto bottom = slash == std::string_view::npos ? 1 : to_int(share.substr(slash + 1));
      // A refused share drops the whole use, so check_uses never sees it.
      if (!top || !bottom || *top < 1 || *bottom < 1 || *top > 99 || *bottom > 99) {
        return fault(line_, recipe(),
                     "uses: takes a share as *1/2, not '" + std::string(share) + "'");
      }
      use.numerator = *top;
      use.denominator = bottom.value_or(1);
      value = value.substr(0, star);
    }
    const auto colon = value.find(':');
    use.title = value.substr(0, colon);
    if (colon != std::string_view::npos) use.part = value.substr(colon + 1);
    recipe()->uses.push_back(use);
  }

  // Faults a value outside 1 to 999 but still returns it; an unreadable one returns 1. The checks
  // at the end take 0 for a setting not given, so 1 spares a second fault about a missing column.
  int number_setting(std::string_view value) {
    const auto n = to_int(value);
    if (!n || *n < 1 || *n > 999)
      fault(line_, recipe(), "'" + std::string(value) + "' is not a number");
    return n.value_or(1);
  }

  // Checks one body line and adds it to the current recipe. A fault that returns leaves the line
  // out, so the counts at the end miss it too: of three paper lines with one refused, "paper
  // lines: 3" is then faulted as well.
  void body_line(std::string_view marker, std::string_view text) {
    FileRecipe* r = recipe();
    if (!r) return fault(line_, nullptr, "a recipe line before any recipe");
    const LineMarker read = read_line_marker(marker);
    const auto mark = read_ingredient_mark(read.ingredient_mark);
    if (!mark) return fault(line_, r, "unknown ingredient mark");
    if (!read.column) return fault(line_, r, "unknown line marker");
    FileLine line{text,         *read.column,      read.media,          line_,      {},
                  read.heading, read.whole_counts, read.method_amounts, read.choice};
    // Comes before the width check, which takes each byte for one column.
    if (!is_printable_ascii(line.text))
      return fault(line_, r, "a character outside printable ASCII");
    // The last column used is column - 1 + length: 67 characters from column 10 end at 76 and fit,
    // 68 do not. A line too long is faulted but kept.
    if (line.column - 1 + static_cast<int>(line.text.size()) > kLongestLine) {
      fault(line_, r, "the line is longer than 76 characters");
    }
    MarkedIngredients marked = marked_ingredients(line.text, line.column, *mark);
    if (!marked.fault.empty()) return fault(line_, r, marked.fault);
    line.ingredients = std::move(marked.ingredients);
    if (line.whole_counts && line.ingredients.empty()) {
      return fault(line_, r, "a whole-count mark on a line that names no ingredient");
    }
    if (line.method_amounts && (line.ingredients.empty() || line.heading)) {
      return fault(line_, r, "a method-amount mark on a line that marks no amount, or a heading");
    }
    // A choice thus excludes both a heading and method amounts, while whole counts may go with any
    // of them.
    if (line.choice && (line.ingredients.empty() || line.heading || line.method_amounts)) {
      return fault(line_, r, "a choice mark on a line that names no ingredient, or a heading");
    }
    // A heading or choice needs a name before its first ingredient. Ingredient columns count from
    // the page's edge, so the line's column is taken off: in "TOPPING: 1 Cup Sugar" at column 5
    // the ingredient stands at 14, and the first 9 characters give "TOPPING".
    if (line.heading || line.choice) {
      const std::size_t words_end =
          line.ingredients.empty()
              ? line.text.size()
              : static_cast<std::size_t>(line.ingredients[0].column - line.column);
      if (part_heading(line.text.substr(0, words_end)).empty()) {
        return fault(line_, r,
                     std::string(line.choice ? "a choice" : "a heading") +
                         " mark on a line with no words before its ingredients");
      }
    }
    r->lines.push_back(std::move(line));
  }

  void check_category() {
    FileCategory& c = file_.category;
    if (c.number == 0) return fault(1, nullptr, "the file has no 'category N: HEADING' line");
    if (c.heading_column == 0) fault(1, nullptr, "the category has no heading column");
    if (c.name.empty()) fault(1, nullptr, "the category has no name");
    for (FileRecipe& r : c.recipes) check_recipe(r);
    if (c.printed_lines && *c.printed_lines != printed_line_count(c)) {
      fault(1, nullptr,
            "the printout has " + std::to_string(printed_line_count(c)) + " lines, not the " +
                std::to_string(*c.printed_lines) + " of 'printed lines'");
    }
  }

  void check_recipe(FileRecipe& r) {
    if (r.title_column == 0) fault(r.source_line, &r, "the recipe has no title column");
    if (rules_ == FileRules::own) check_own_title(r);
    // Filled in only now because a "title" setting may follow the recipe's first line; "CARROT
    // CAKE" gets 11 asterisks.
    if (r.underline_length == 0) r.underline_length = static_cast<int>(r.title.size());
    std::vector<const FileLine*> screen, paper;
    for (const FileLine& l : r.lines) {
      // A line for both media goes into both lists; 's' keeps it off paper and 'p' off the screen.
      if (l.media != 'p') screen.push_back(&l);
      if (l.media != 's') paper.push_back(&l);
    }
    const int most =
        file_.category.number == kCakeCategory ? kMostCakeScreenLines : kMostScreenLines;
    // The reader's own recipes have no limit on screen lines.
    if (rules_ == FileRules::book && static_cast<int>(screen.size()) > most) {
      fault(r.source_line, &r,
            std::to_string(screen.size()) + " screen lines, more than " + std::to_string(most));
    }
    // The checks below take the first and last of both lists, so neither may be empty.
    if (screen.empty() || paper.empty()) return fault(r.source_line, &r, "the recipe has no lines");
    if (screen.back()->text.empty() || paper.back()->text.empty()) {
      fault(r.source_line, &r, "the recipe ends with an empty line");
    }
    if (screen.front()->text.empty() && (screen.size() < 2 || screen[1]->text.empty())) {
      fault(screen.front()->source_line, &r, "an empty first screen line must be followed by text");
    }
    if (paper.front()->text.empty() &&
        (paper.front()->media != 'b' || paper.size() < 2 || paper[1]->text.empty())) {
      fault(paper.front()->source_line, &r,
            "the first line on paper is empty but is not an empty line on both media followed by "
            "text");
    }
    // Counts body lines only, not the title and underline that the printout adds.
    if (r.paper_lines && *r.paper_lines != static_cast<int>(paper.size())) {
      fault(r.source_line, &r,
            std::to_string(paper.size()) + " paper lines, not the " +
                std::to_string(*r.paper_lines) + " of 'paper lines'");
    }
  }

  void check_own_title(const FileRecipe& r) {
    for (const std::string_view title : {r.menu_title, r.title}) {
      if (!is_printable_ascii(title))
        fault(r.source_line, &r, "a character outside printable ASCII");
      if (title.size() > kLongestLine) {
        fault(r.source_line, &r, "the title is longer than 76 characters");
      }
    }
  }

  std::string file_name_;
  FileRules rules_;
  ParsedFile file_;
  int line_ = 0;
};

}  // namespace

std::optional<BodyLine> body_line_of(std::string_view line) {
  const auto bar = line.find('|');
  if (bar == std::string_view::npos || bar > kLongestMarker) return {};
  const std::string_view marker = line.substr(0, bar);
  // A colon before the bar means a setting whose value holds a bar, as "title: A | B".
  if (marker.find(':') != std::string_view::npos) return {};
  return BodyLine{marker, line.substr(bar + 1)};
}

// Peels the marker from its end, so its signs must stand in the order ?, =, !, ~ and then the
// ingredient mark. "s@29=+<13>14" gives the mark "+<13>14", a heading, the medium 's' and column
// 29. A sign out of order, as in "s@29!=", stays in the column's text and leaves the column null,
// which body_line faults.
LineMarker read_line_marker(std::string_view marker) {
  LineMarker read;
  const auto plus = std::min(marker.find('+'), marker.size());
  read.ingredient_mark = marker.substr(plus);
  marker = marker.substr(0, plus);
  if (marker.ends_with("~")) {
    read.method_amounts = true;
    marker.remove_suffix(1);
  }
  if (marker.ends_with("!")) {
    read.whole_counts = true;
    marker.remove_suffix(1);
  }
  if (marker.ends_with("=")) {
    read.heading = true;
    marker.remove_suffix(1);
  }
  if (marker.ends_with("?")) {
    read.choice = true;
    marker.remove_suffix(1);
  }
  if (!marker.empty() && (marker.front() == 's' || marker.front() == 'p')) {
    read.media = marker.front();
    marker.remove_prefix(1);
  }
  // No column given means column 1; anything left over must be '@' and a number from 1 to 80.
  read.column = 1;
  if (!marker.empty()) {
    const auto column = marker.front() == '@' ? to_int(marker.substr(1)) : std::nullopt;
    read.column = column && *column >= 1 && *column <= 80 ? column : std::nullopt;
  }
  return read;
}

bool is_printable_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 32 && c <= 126; });
}

// Accepts a count or a range, one blank, then small letters and blanks: "36 cookies", "24-30
// rolls". A leading zero or a capital fails.
bool is_yield_count(std::string_view yield) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < yield.size() && yield[at] >= '0' && yield[at] <= '9') ++at;
    return at > from && yield[from] != '0';
  };
  if (!digits()) return false;
  // The comma steps over the hyphen before the second number is read; in "24-30 rolls" at goes
  // from 2 to 3, then to 5.
  if (at < yield.size() && yield[at] == '-' && (++at, !digits())) return false;
  if (at >= yield.size() || yield[at] != ' ' || at + 1 == yield.size()) return false;
  for (char c : yield.substr(at + 1)) {
    if (!((c >= 'a' && c <= 'z') || c == ' ')) return false;
  }
  return true;
}

ParsedFile parse_recipe_file(std::string_view file_name, std::string_view contents,
                             FileRules rules) {
  Reader reader(file_name, rules);
  int number = 0;
  while (!contents.empty()) {
    const auto end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    // number is raised only in the read_line call below, hence the + 1. The carriage return stays
    // on the line, so a body line is faulted for its characters too.
    if (!line.empty() && line.back() == '\r') {
      reader.fault(number + 1, nullptr, "a carriage return: save the file with plain line ends");
    }
    reader.read_line(line, ++number);
    // The last line may lack its newline; the rest is then dropped whole, which ends the loop.
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
  }
  return reader.finish();
}

namespace {

// Matches either title exactly and returns the first in category order, or null.
const FileRecipe* recipe_titled(const std::vector<FileCategory>& categories,
                                std::string_view title) {
  for (const FileCategory& c : categories) {
    for (const FileRecipe& r : c.recipes) {
      if (r.menu_title == title || r.title == title) return &r;
    }
  }
  return nullptr;
}

// The part may stand anywhere in a heading line's text, so "PASTRY" also finds "PASTRY FOR TWO:".
bool has_part(const FileRecipe& r, std::string_view part) {
  return std::any_of(r.lines.begin(), r.lines.end(), [&](const FileLine& l) {
    return l.heading && l.text.find(part) != std::string_view::npos;
  });
}

}  // namespace

// Besides checking, ties each use to the ingredient of its own recipe whose text holds the used
// title, which is why the categories are not const.
std::vector<std::string> check_uses(std::vector<FileCategory>& categories) {
  std::vector<std::string> faults;
  for (FileCategory& c : categories) {
    for (FileRecipe& r : c.recipes) {
      for (FileUse& use : r.uses) {
        const auto fault = [&](const std::string& rule) {
          faults.push_back("line " + std::to_string(use.source_line) + ": category " +
                           std::to_string(c.number) + ", recipe " + std::to_string(r.number) +
                           " (" + std::string(r.menu_title) + "): " + rule);
        };
        const FileRecipe* used = recipe_titled(categories, use.title);
        if (used == nullptr) {
          fault("uses: names no recipe of the book: '" + std::string(use.title) + "'");
          continue;
        }
        if (!use.part.empty() && !has_part(*used, use.part)) {
          fault("uses: names no part '" + std::string(use.part) + "' of " + std::string(use.title));
        }
        int holding = 0;
        for (const FileLine& l : r.lines) {
          for (const PlacedIngredient& ingredient : l.ingredients) {
            if (ingredient.text.find(use.title) == std::string_view::npos) continue;
            use.ingredient = ingredient.text;
            ++holding;
          }
        }
        // With none there is nothing to tie the use to, and with several it is unclear which is
        // meant; the last one found stays in use.ingredient.
        if (holding != 1) {
          fault("uses: " + std::to_string(holding) + " ingredients hold '" +
                std::string(use.title) + "', not one");
        }
      }
    }
  }
  return faults;
}

// Must keep step with print_category. Two recipes of 10 and 12 paper lines make 5 + 12 + 14 + 1 =
// 32.
int printed_line_count(const FileCategory& category) {
  int lines = 2 + 3;  // the heading, its asterisks, three empty lines
  for (const FileRecipe& r : category.recipes) {
    lines += 2;
    for (const FileLine& l : r.lines) lines += l.media != 's' ? 1 : 0;
  }
  // One empty line between two recipes; the test keeps an empty category from losing a line.
  if (!category.recipes.empty()) lines += static_cast<int>(category.recipes.size()) - 1;
  return lines;
}

}  // namespace catalogue
