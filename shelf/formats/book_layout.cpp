// Lines are wrapped at the book's width; a title too long for a line keeps
// the words that fit.
#include "shelf/formats/book_layout.h"

#include <algorithm>
#include <cctype>

#include "catalogue/recipe_file.h"
#include "shelf/formats/wrapping.h"

namespace shelf {

namespace {

constexpr std::size_t kWidth = catalogue::kLongestLine;

bool is_alnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether the text holds `word` at `at` as a word of its own, in any case.
bool word_at(std::string_view text, std::size_t at, std::string_view word) {
  if (at > 0 && is_alnum(text[at - 1])) return false;
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return at + word.size() == text.size() || !is_alnum(text[at + word.size()]);
}

std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

enum class Kind { method, ingredient, heading };

// Whether the text names eggs, yolks or whites, whose counts stay whole.
bool counts_eggs(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (std::string_view word : {"egg", "eggs", "yolk", "yolks", "white", "whites"}) {
      if (word_at(text, at, word)) return true;
    }
  }
  return false;
}

void add_wrapped(std::vector<BookLine>& lines, const std::string& paragraph, Kind kind) {
  bool first = true;
  for (std::string& line : wrapped(book_units(paragraph), kWidth)) {
    const bool names_something = std::any_of(line.begin(), line.end(), is_alnum);
    const bool ingredient = kind == Kind::ingredient && names_something;
    const bool eggs = ingredient && counts_eggs(line);
    lines.push_back(
        {std::move(line), ingredient, kind == Kind::heading && first && names_something, eggs});
    first = false;
  }
}

// "Makes 24.", "Serves 4.", "Makes 2 loaves.": the yield as the book says it.
std::string yield_line(std::string yield) {
  if (!word_at(yield, 0, "makes") && !word_at(yield, 0, "serves")) yield = "Makes " + yield;
  if (!yield.ends_with('.')) yield += '.';
  return yield;
}

bool method_says(const std::vector<BookLine>& lines, std::string_view words) {
  std::string all;
  for (const BookLine& line : lines) all += line.text + " ";
  return all.find(words) != std::string::npos;
}

}  // namespace

std::string book_units(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const bool tsp = word_at(text, at, "tsp"), tbsp = word_at(text, at, "tbsp");
    if (!tsp && !tbsp) {
      out += text[at++];
      continue;
    }
    out += tsp ? "tesp." : "tblsp.";
    at += tsp ? 3 : 4;
    if (at < text.size() && text[at] == '.') ++at;
  }
  return out;
}

int centred_column(std::size_t title_length) {
  const int half = static_cast<int>((title_length + 1) / 2);
  return std::max(1, 40 - half);
}

BookRecipe book_layout(const OwnRecipe& recipe) {
  BookRecipe book;
  const std::vector<std::string> title = wrapped(capitals(recipe.name), kWidth);
  book.title = title.empty() ? "?" : title.front();
  book.title_column = centred_column(book.title.size());
  for (const std::string& ingredient : recipe.ingredients) {
    add_wrapped(book.lines, ingredient, Kind::ingredient);
  }
  for (const MethodPart& part : recipe.method) {
    if (!book.lines.empty()) book.lines.push_back({});
    if (!part.heading.empty()) add_wrapped(book.lines, part.heading, Kind::heading);
    for (const std::string& step : part.steps) add_wrapped(book.lines, step, Kind::method);
  }
  if (!recipe.yield.empty()) {
    const std::string yield = yield_line(book_units(recipe.yield));
    if (!method_says(book.lines, yield.substr(0, yield.size() - 1))) {
      add_wrapped(book.lines, yield, Kind::method);
    }
    if (catalogue::is_yield_count(recipe.yield)) book.yield = recipe.yield;
  }
  return book;
}

}  // namespace shelf
