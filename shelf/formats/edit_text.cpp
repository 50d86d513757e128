// The text is read in two steps: its lines into the raw texts of the recipe's
// parts (a sheet), then each part that differs from the sheet of the recipe
// before into the recipe's value. Comparing sheets, not values, is what keeps
// a part as it was written where the text leaves it alone.
#include "shelf/formats/edit_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "shelf/formats/durations.h"
#include "shelf/formats/shown_text.h"
#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

// Writes a recipe as text for an editor and reads the edited text back over the recipe it came
// from. The table kFields drives both ways: edit_text writes a line for each entry, and the reader
// finds entries by their keys. SheetReader takes the lines in order and keeps the part it is in,
// the step being gathered and the first fault. read_edit_text then sets that sheet against one
// made by writing and reading the earlier recipe, so writer and reader must change together.
enum class Kind { text, time, list };

// One of the two member pointers is set and the other null: list for Kind::list, text for the
// other kinds. The functions below choose by kind and follow the pointer without a check.
struct Field {
  std::string_view key;
  Kind kind;
  std::string OwnRecipe::*text;
  std::vector<std::string> OwnRecipe::*list;
};

// The order here is the order of the lines in the text, and an entry's place is its index in
// Sheet::fields, Sheet::field_lines and the changed flags. A new entry is written, read and
// compared without further code.
const Field kFields[] = {
    {"Yield", Kind::text, &OwnRecipe::yield, nullptr},
    {"Description", Kind::text, &OwnRecipe::description, nullptr},
    {"Prep time", Kind::time, &OwnRecipe::prep_time, nullptr},
    {"Cook time", Kind::time, &OwnRecipe::cook_time, nullptr},
    {"Total time", Kind::time, &OwnRecipe::total_time, nullptr},
    {"Categories", Kind::list, nullptr, &OwnRecipe::categories},
    {"Keywords", Kind::list, nullptr, &OwnRecipe::keywords},
    {"Author", Kind::text, &OwnRecipe::author, nullptr},
    {"Source", Kind::text, &OwnRecipe::source, nullptr},
};
constexpr std::size_t kFieldCount = std::size(kFields);

// Both must end in the colon, since is_heading cuts off the last character to accept the heading
// without it.
constexpr std::string_view kIngredients = "Ingredients:", kMethod = "Method:";

// The raw texts of the recipe's parts, as the lines give them.
struct Sheet {
  std::string title;
  // Stays 0 until a title is read, which is also how head_line knows that the title is still to
  // come.
  int title_line = 0;
  // No value means that the line was absent, an empty string that it was there with nothing after
  // the colon. The check for a key given twice needs the difference; the comparison of sheets
  // treats both as empty.
  std::array<std::optional<std::string>, kFieldCount> fields;
  std::array<int, kFieldCount> field_lines = {};
  std::vector<std::string> ingredients;
  std::vector<MethodPart> method;
  int ingredients_line = 0;
};

// With a fault set, the sheet holds just what the lines before it gave, so the fault has to be
// looked at first.
struct SheetRead {
  Sheet sheet;
  std::string fault;
  int line = 0;
};

// Takes off spaces alone, as read_line has turned tabs into spaces by then. The result is a view
// into the caller's text and lives no longer than that text.
std::string_view trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

bool same_words(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool is_heading(std::string_view line, std::string_view heading) {
  return same_words(line, heading) || same_words(line, heading.substr(0, heading.size() - 1));
}

// The field a "Key: value" line gives, or nothing.
std::optional<std::size_t> field_of(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (same_words(trimmed(line.substr(0, colon)), kFields[i].key)) return i;
  }
  return {};
}

// Whether the line would be read as a comment, a heading or a field.
bool needs_escape(std::string_view line, bool head) {
  // These tests mirror what read_line looks for, on the trimmed line as it does. A new mark in the
  // reader needs its test here, or a recipe's own text could be read as that mark. Fields count
  // for the title alone, since the reader looks for them only above the first heading.
  line = trimmed(line);
  return line.starts_with('#') || line.starts_with('\\') || line.starts_with("==") ||
         is_heading(line, kIngredients) || is_heading(line, kMethod) || (head && field_of(line));
}

// The text on one line, its controls shown.
std::string one_line(std::string_view text) {
  std::string line;
  // Each break or tab becomes one space, so a description of two paragraphs with a blank line
  // between shows two spaces there.
  for (char c : text) line += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
  return shown_line(line);
}

std::string content_line(std::string_view text, bool head = false) {
  std::string line = one_line(text);
  return (needs_escape(line, head) ? "\\" : "") + line + "\n";
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  // An item that itself holds a comma looks like two here. It survives because an unchanged line
  // is not split again: the recipe keeps its list.
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string field_text(const OwnRecipe& recipe, const Field& field) {
  if (field.kind == Kind::list) return joined(recipe.*field.list);
  const std::string& text = recipe.*field.text;
  // A stored time that is no ISO duration, such as "about an hour", is shown as it stands.
  if (field.kind == Kind::time) return duration_words(text).value_or(text);
  return text;
}

std::string header(const OwnRecipe& recipe) {
  const std::string which =
      recipe.number > 0 ? "your recipe mine/" + std::to_string(recipe.number) : "your recipe";
  return "# This is " + which +
         ". Change what you like, save the file and leave the editor:\n"
         "# the recipe is kept so. Leave it unchanged, or empty it, to change nothing.\n"
         "# Lines that begin with # are left out. Times are written as 1 h 30 min;\n"
         "# categories and keywords are parted by commas. A blank line parts two\n"
         "# steps of the method, and a line \"== NAME ==\" begins a part of it.\n\n";
}

// What is wrong with the characters of a line: a byte that is not UTF-8, or
// a control character; empty when nothing is.
std::string fault_of_characters(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const Utf8Char c = utf8_char_at(line, at);
    if (!c.valid) return "a byte that is not UTF-8: save the file as UTF-8";
    const std::string_view character = line.substr(at, c.length);
    if (holds_control(character)) {
      return "a control character (" + shown_line(character) + "): take it out";
    }
    at += c.length;
  }
  return {};
}

// The reading of the lines, one at a time, into the sheet.
class SheetReader {
 public:
  // False, with the fault set, at a line that breaks a rule.
  bool read_line(std::string_view line, int number);
  // The sheet; a part of the method with neither a name nor a step says nothing.
  SheetRead finish() {
    // The last step has no blank line after it to end it, so it is stored here.
    end_step();
    std::erase_if(read_.sheet.method, [](const MethodPart& part) {
      return part.heading.empty() && part.steps.empty();
    });
    return std::move(read_);
  }

 private:
  // Returns false so that a caller can hand the result straight on; the fault gets the number of
  // the line being read.
  bool refuse(std::string fault) {
    read_.fault = std::move(fault);
    read_.line = number_;
    return false;
  }
  bool head_line(std::string_view content, bool escaped);
  void method_line(std::string_view content, bool escaped);
  void end_step() {
    // Several blank lines in a row thus part steps just as one does.
    if (step_.empty()) return;
    // Steps above the first "==" line have no part yet, and a nameless one is opened for them.
    if (read_.sheet.method.empty()) read_.sheet.method.emplace_back();
    read_.sheet.method.back().steps.push_back(std::move(step_));
    step_.clear();
  }

  // Headings move this on and nothing sets it back to head, so the title and the fields can stand
  // only above the first heading.
  enum class Part { head, ingredients, method };
  Part part_ = Part::head;
  SheetRead read_;
  std::string step_;
  int number_ = 0;
};

bool SheetReader::read_line(std::string_view raw, int number) {
  number_ = number;
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  std::string line;
  // Tabs go before the check for control characters and before trimming, which knows spaces alone.
  for (char c : raw) line += c == '\t' ? ' ' : c;
  // This comes before comments are skipped, so a bad byte in a comment line is refused too.
  if (std::string fault = fault_of_characters(line); !fault.empty()) return refuse(fault);
  std::string_view content = trimmed(line);
  // A comment leaves the step being gathered open: the lines above and below it join into one
  // step.
  if (content.starts_with('#')) return true;
  // Just one backslash is taken off, and the rest of the line is then plain content: no heading,
  // field or section is looked for in it.
  const bool escaped = content.starts_with('\\');
  if (escaped) content = trimmed(content.substr(1));
  if (!escaped && is_heading(content, kIngredients)) {
    end_step();
    part_ = Part::ingredients;
    read_.sheet.ingredients_line = number;
    return true;
  }
  if (!escaped && is_heading(content, kMethod)) {
    end_step();
    part_ = Part::method;
    return true;
  }
  if (part_ == Part::head) return head_line(content, escaped);
  if (part_ == Part::ingredients && !content.empty()) read_.sheet.ingredients.emplace_back(content);
  if (part_ == Part::method) method_line(content, escaped);
  return true;
}

bool SheetReader::head_line(std::string_view content, bool escaped) {
  if (content.empty()) return true;
  Sheet& sheet = read_.sheet;
  const auto field = escaped ? std::nullopt : field_of(content);
  // The first line that is no field is the title, even below some of the fields; a second one is
  // refused.
  if (!field && sheet.title_line == 0) {
    sheet.title = content;
    sheet.title_line = number_;
    return true;
  }
  if (!field) {
    std::string keys;
    for (const Field& f : kFields) keys += (keys.empty() ? "" : ", ") + std::string(f.key);
    return refuse(
        "this line is no part of the recipe: above the ingredients, a line is the "
        "title or one of " +
        keys + ", as \"Author: Jo\"");
  }
  if (sheet.fields[*field]) return refuse(std::string(kFields[*field].key) + " is given twice");
  sheet.fields[*field] = std::string(trimmed(content.substr(content.find(':') + 1)));
  sheet.field_lines[*field] = number_;
  return true;
}

void SheetReader::method_line(std::string_view content, bool escaped) {
  if (content.empty()) return end_step();
  if (!escaped && content.starts_with("==")) {
    end_step();
    std::string_view name = content;
    while (name.starts_with('=')) name.remove_prefix(1);
    while (name.ends_with('=')) name.remove_suffix(1);
    // "==Caramel on top==" gives "Caramel on top". A lone "==" gives an empty name and so starts a
    // nameless part.
    read_.sheet.method.push_back({std::string(trimmed(name)), {}});
    return;
  }
  // The lines of one paragraph become a single step, joined by a space.
  step_ += (step_.empty() ? "" : " ") + std::string(content);
}

SheetRead read_sheet(std::string_view text) {
  SheetReader reader;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (!reader.read_line(text.substr(0, end), ++number)) return reader.finish();
    // A last line without a line feed is taken whole, and a line feed at the end adds no empty
    // line to the count.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return reader.finish();
}

Sheet sheet_of(const OwnRecipe& recipe) {
  SheetRead read = read_sheet(edit_text(recipe));
  // The text comes from edit_text, so a fault means that writer and reader disagree on the format.
  // No edit could mend that, and the process stops before a half-read sheet is compared.
  if (!read.fault.empty()) {
    std::fprintf(stderr, "shelf: the edit text of a recipe breaks a rule: %s\n",
                 read.fault.c_str());
    std::abort();
  }
  return std::move(read.sheet);
}

std::vector<std::string> list_of(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const auto comma = text.find(',');
    // Blank items fall out: "Dessert,, Party ," gives Dessert and Party.
    if (const auto item = trimmed(text.substr(0, comma)); !item.empty()) items.emplace_back(item);
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  return items;
}

// The first whole number the yield says, as the count it gives; else 0.
int yield_count_of(std::string_view yield) {
  const auto digit = yield.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 0;
  // At most six digits are taken, which fits an int. min also covers digits that run to the end,
  // where the search gives npos. "Makes 8 small ones" gives 8.
  const auto end = std::min(yield.find_first_not_of("0123456789", digit), digit + 6);
  return std::atoi(std::string(yield.substr(digit, end - digit)).c_str());
}

// Sets the field from its raw text; returns the fault, or empty.
std::string set_field(OwnRecipe& recipe, const Field& field, const std::string& raw) {
  if (field.kind == Kind::list) {
    recipe.*field.list = list_of(raw);
  } else if (field.kind == Kind::text || raw.empty()) {
    recipe.*field.text = raw;
  } else if (const auto iso = iso_duration(raw)) {
    recipe.*field.text = *iso;
  } else {
    return "'" + raw + "' is not a time: write it as 15 min, 1 h 30 min or 2 days";
  }
  // The count follows the yield's text. List entries have a null text pointer and so do not match.
  if (field.text == &OwnRecipe::yield) recipe.yield_count = yield_count_of(raw);
  return {};
}

void kept_from(OwnRecipe& recipe, const OwnRecipe& before, const Field& field) {
  if (field.kind == Kind::list) {
    recipe.*field.list = before.*field.list;
  } else {
    recipe.*field.text = before.*field.text;
  }
  // set_field worked the count out anew from the changed text, so it goes back along with the
  // yield.
  if (field.text == &OwnRecipe::yield) recipe.yield_count = before.yield_count;
}

// The recipe, or the fault of a recipe without a title or anything to make.
EditRead checked(OwnRecipe recipe, const Sheet& sheet) {
  // Both faults here carry an empty recipe, while the faults in read_edit_text carry the recipe
  // from before.
  if (trimmed(recipe.name).empty()) {
    return {{}, "the recipe has no title: write it on the first line", sheet.title_line};
  }
  // A named part without steps does not count as something to make.
  const bool steps = std::any_of(recipe.method.begin(), recipe.method.end(),
                                 [](const MethodPart& part) { return !part.steps.empty(); });
  if (recipe.ingredients.empty() && !steps) {
    return {{}, "the recipe has neither ingredients nor steps", sheet.ingredients_line};
  }
  return {std::move(recipe), {}, 0};
}

}  // namespace

std::string edit_text(const OwnRecipe& recipe) {
  std::string text = header(recipe) + content_line(recipe.name, true);
  for (const Field& field : kFields) {
    const std::string value = one_line(field_text(recipe, field));
    text += std::string(field.key) + ":" + (value.empty() ? "" : " ") + value + "\n";
  }
  text += "\n" + std::string(kIngredients) + "\n";
  for (const std::string& ingredient : recipe.ingredients) text += content_line(ingredient);
  text += "\n" + std::string(kMethod) + "\n";
  for (std::size_t i = 0; i < recipe.method.size(); ++i) {
    const MethodPart& part = recipe.method[i];
    // A nameless first part needs no line, as the reader opens one for its steps. A later nameless
    // part gets a lone "==", or its steps would run on in the part above.
    if (i > 0 || !part.heading.empty())
      text += "\n==" + (part.heading.empty() ? "" : " " + one_line(part.heading) + " ==") + "\n";
    for (std::size_t s = 0; s < part.steps.size(); ++s)
      text += (s > 0 ? "\n" : "") + content_line(part.steps[s]);
  }
  return text;
}

EditRead read_edit_text(std::string_view text, const OwnRecipe& before) {
  SheetRead read = read_sheet(text);
  if (!read.fault.empty()) return {before, read.fault, read.line};
  const Sheet& sheet = read.sheet;
  const Sheet was = sheet_of(before);
  OwnRecipe recipe = before;
  std::array<bool, kFieldCount> changed = {};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // A deleted line reads as an empty one, so taking out "Author: Julia" clears the author.
    const std::string raw = sheet.fields[i].value_or("");
    if (raw == was.fields[i].value_or("")) continue;
    changed[i] = true;
    // An empty text is not refused, so a fault here comes from a line that was there, and
    // field_lines holds its number.
    if (std::string fault = set_field(recipe, kFields[i], raw); !fault.empty())
      return {before, fault, sheet.field_lines[i]};
  }
  if (sheet.title != was.title) recipe.name = sheet.title;
  if (sheet.ingredients != was.ingredients) recipe.ingredients = sheet.ingredients;
  // The method is taken whole: one changed step replaces each part and step with what the text
  // says.
  if (sheet.method != was.method) recipe.method = sheet.method;
  // A change that writes as the text before did ("PT90M" made "90 min") keeps the value.
  const Sheet again = sheet_of(recipe);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // With "PT90M" before, the line read "1 h 30 min". Made "90 min", it differs and is stored as
    // "PT1H30M", which writes as "1 h 30 min" again, so "PT90M" comes back.
    if (changed[i] && again.fields[i].value_or("") == was.fields[i].value_or("")) {
      kept_from(recipe, before, kFields[i]);
    }
  }
  return checked(std::move(recipe), sheet);
}

}  // namespace shelf
