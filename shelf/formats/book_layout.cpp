// Lines are wrapped at the book's width; a title too long for a line keeps
// the words that fit. Each text is shown (its controls made visible) and put
// in the output's character set before it is measured, so the widths are
// those of what is written.
#include "shelf/formats/book_layout.h"

#include <wctype.h>

#include <algorithm>
#include <cctype>

#include "catalogue/recipe_file.h"
#include "shelf/formats/utf8.h"
#include "shelf/formats/wrapping.h"

namespace shelf {

namespace {

constexpr std::size_t kWidth = catalogue::kLongestLine;
constexpr std::size_t kHanging = 2;  // the indent of an ingredient's later lines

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

// Whether the text holds a letter or a digit of any script.
bool names_something(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = utf8_char_at(text, at);
    if (c.code < 0x80 ? is_alnum(static_cast<char>(c.code))
                      : c.valid && utf8_locale() != nullptr &&
                            iswalnum_l(static_cast<wint_t>(c.code), utf8_locale()) != 0) {
      return true;
    }
    at += c.length;
  }
  return false;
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
  const bool ingredient = kind == Kind::ingredient && names_something(paragraph);
  const bool heading = kind == Kind::heading && names_something(paragraph);
  const std::size_t hanging = kind == Kind::ingredient ? kHanging : 0;
  bool first = true;
  for (std::string& line : wrapped(book_units(paragraph), kWidth, hanging)) {
    lines.push_back({std::move(line), ingredient, ingredient && !first, heading && first,
                     ingredient && first && counts_eggs(paragraph)});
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

std::string capitals(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = utf8_char_at(utf8, at);
    if (!c.valid) {
      out += utf8[at];
    } else if (c.code < 0x80) {
      out += static_cast<char>(std::toupper(static_cast<int>(c.code)));
    } else {
      const locale_t locale = utf8_locale();
      append_utf8(out, locale ? static_cast<char32_t>(towupper_l(c.code, locale)) : c.code);
    }
    at += c.length;
  }
  return out;
}

int centred_column(std::size_t title_width) {
  const int half = static_cast<int>((title_width + 1) / 2);
  return std::max(1, 40 - half);
}

std::string book_title(std::string_view name, Charset charset) {
  const std::vector<std::string> title = wrapped(capitals(written_line(name, charset)), kWidth);
  return title.empty() ? "?" : title.front();
}

BookRecipe book_layout(const OwnRecipe& recipe, Charset charset) {
  BookRecipe book;
  book.title = book_title(recipe.name, charset);
  book.title_column = centred_column(display_width(book.title));
  for (const std::string& ingredient : recipe.ingredients) {
    add_wrapped(book.lines, written_line(ingredient, charset), Kind::ingredient);
  }
  for (const MethodPart& part : recipe.method) {
    if (!book.lines.empty()) book.lines.push_back({});
    if (!part.heading.empty())
      add_wrapped(book.lines, written_line(part.heading, charset), Kind::heading);
    for (const std::string& step : part.steps) {
      add_wrapped(book.lines, written_line(step, charset), Kind::method);
    }
  }
  if (!recipe.yield.empty()) {
    const std::string yield = yield_line(book_units(written_line(recipe.yield, charset)));
    if (!method_says(book.lines, yield.substr(0, yield.size() - 1))) {
      add_wrapped(book.lines, yield, Kind::method);
    }
    if (catalogue::is_yield_count(recipe.yield)) book.yield = recipe.yield;
  }
  return book;
}

}  // namespace shelf
