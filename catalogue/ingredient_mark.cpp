// Ingredient marks: reading them and cutting a line's text into ingredients.
#include "catalogue/ingredient_mark.h"

#include <cctype>
#include <charconv>

#include "catalogue/blanks.h"

namespace catalogue {

namespace {

std::string where(int column) {
  return "column " + std::to_string(column) + " of the ingredient mark";
}

// An ingredient starts after a blank, after the comma that closes the one
// before it in a list, or after a dot leader's last dot, and with a character
// that is not a blank.
std::string start_fault(std::string_view text, std::size_t at, int column) {
  if (at < 1 || at >= text.size()) return where(column) + " is not inside the line's text";
  if (text[at] == ' ') return where(column) + " holds a blank";
  const bool after_dot_leader = at >= 2 && text.substr(at - 2, 2) == "..";
  if (text[at - 1] != ' ' && text[at - 1] != ',' && !after_dot_leader) {
    return "no blank, comma or dot leader just before " + where(column);
  }
  return {};
}

bool word_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// An ingredient ends where a word ends: not between two letters or digits.
std::string end_fault(std::string_view text, std::size_t at, int column) {
  if (at < 1 || at >= text.size()) return where(column) + " is not inside the line's text";
  if (word_character(text[at - 1]) && word_character(text[at])) {
    return where(column) + " cuts a word";
  }
  return {};
}

// Reads the number at the start of `mark` and removes it; nothing when there is none.
std::optional<int> take_column(std::string_view& mark) {
  int column = 0;
  auto [end, error] = std::from_chars(mark.data(), mark.data() + mark.size(), column);
  if (error != std::errc() || column < 1) return std::nullopt;
  mark.remove_prefix(static_cast<std::size_t>(end - mark.data()));
  return column;
}

// The parts of a mark written as "<M", ">N", ">N<M" one after another.
std::optional<IngredientMark> read_parts(std::string_view mark) {
  IngredientMark read;
  while (!mark.empty()) {
    MarkedPart part;
    const bool first = read.parts.empty();
    if (mark.front() == '>') {
      mark.remove_prefix(1);
      const auto from = take_column(mark);
      if (!from) return std::nullopt;
      part.from = *from;
    } else if (!first) {
      return std::nullopt;  // only the first part starts at the line's start
    }
    if (!mark.empty() && mark.front() == '<') {
      mark.remove_prefix(1);
      const auto to = take_column(mark);
      if (!to) return std::nullopt;
      part.to = *to;
    } else if (part.from == 0 || !mark.empty()) {
      return std::nullopt;  // only the last part runs to the line's end
    }
    read.parts.push_back(part);
  }
  if (read.parts.empty()) return std::nullopt;
  return read;
}

}  // namespace

std::optional<IngredientMark> read_ingredient_mark(std::string_view mark) {
  if (mark.empty()) return IngredientMark{};
  if (mark.front() != '+') return std::nullopt;
  mark.remove_prefix(1);
  if (mark.empty()) return IngredientMark{{MarkedPart{}}};
  if (mark.front() == '<' || mark.front() == '>') return read_parts(mark);
  const auto column = take_column(mark);
  if (!column || !mark.empty()) return std::nullopt;
  return IngredientMark{{{0, *column}, {*column, 0}}};
}

MarkedIngredients marked_ingredients(std::string_view text, int text_column,
                                     const IngredientMark& mark) {
  MarkedIngredients marked;
  if (mark.parts.empty()) return marked;
  if (without_outer_blanks(text).empty()) return {{}, "an ingredient mark on an empty line"};
  const auto at = [&](int column) -> std::size_t {
    return column >= text_column ? column - text_column : 0;
  };
  int last_end = 0;
  for (std::size_t i = 0; i < mark.parts.size(); ++i) {
    const MarkedPart& part = mark.parts[i];
    if (part.from != 0 && part.from < last_end) {
      return {{}, where(part.from) + " is before the end of the part ahead of it"};
    }
    if (part.to != 0 && part.to <= part.from) {
      return {{}, where(part.to) + " is not after the part's start"};
    }
    const std::size_t begin = part.from == 0 ? 0 : at(part.from);
    const std::size_t end = part.to == 0 ? text.size() : at(part.to);
    if (part.from != 0) {
      if (std::string fault = start_fault(text, begin, part.from); !fault.empty())
        return {{}, fault};
    }
    if (part.to != 0) {
      // An end that is the next ingredient's start (as in "+N") is checked as that.
      const bool shared = i + 1 < mark.parts.size() && mark.parts[i + 1].from == part.to;
      std::string fault = shared ? start_fault(text, end, part.to) : end_fault(text, end, part.to);
      if (!fault.empty()) return {{}, fault};
    }
    const std::string_view whole = text.substr(begin, end - begin);
    const std::string_view ingredient = ingredient_text(whole);
    if (ingredient.empty()) {
      return {{}, "an empty ingredient beside " + where(part.from != 0 ? part.from : part.to)};
    }
    // The ingredient is the part without what stands around it, so it begins
    // where the part's first character that is not a blank does.
    const auto first = static_cast<int>(whole.find_first_not_of(' '));
    marked.ingredients.push_back({ingredient, text_column + static_cast<int>(begin) + first});
    last_end = part.to;
  }
  return marked;
}

std::string_view ingredient_text(std::string_view part) {
  part = without_outer_blanks(part);
  const auto last_other = part.find_last_not_of('.');
  const std::size_t dots_from = last_other == std::string_view::npos ? 0 : last_other + 1;
  const bool dot_leader =
      part.size() - dots_from >= 2 && (dots_from == 0 || part[dots_from - 1] == ' ');
  if (dot_leader) part = without_outer_blanks(part.substr(0, dots_from));
  // A method line that ends with an ingredient ends its sentence too.
  const bool closing_stop = part.ends_with(",") || (part.ends_with(".") && !part.ends_with(".."));
  if (closing_stop) part = without_outer_blanks(part.substr(0, part.size() - 1));
  return part;
}

}  // namespace catalogue
