// Ingredient marks: reading them and cutting a line's text into ingredients.
#include "catalogue/ingredient_mark.h"

#include <charconv>

#include "catalogue/blanks.h"

namespace catalogue {

namespace {

// A split between two ingredients stands after a blank or after a dot leader's
// last dot, and before a character that is not a blank.
std::string split_fault(std::string_view text, std::size_t at, int column) {
  const std::string where = "column " + std::to_string(column) + " of the ingredient mark";
  if (at < 1 || at >= text.size()) return where + " is not inside the line's text";
  if (text[at] == ' ') return where + " holds a blank";
  const bool after_dot_leader = at >= 2 && text.substr(at - 2, 2) == "..";
  if (text[at - 1] != ' ' && !after_dot_leader) {
    return "no blank or dot leader just before " + where;
  }
  return {};
}

}  // namespace

std::optional<IngredientMark> read_ingredient_mark(std::string_view mark) {
  if (mark.empty()) return IngredientMark{};
  if (mark.front() != '+') return std::nullopt;
  mark.remove_prefix(1);
  if (mark.empty()) return IngredientMark{MarkKind::whole, 0};
  IngredientMark read{MarkKind::both_parts, 0};
  if (mark.front() == '<' || mark.front() == '>') {
    read.kind = mark.front() == '<' ? MarkKind::before_column : MarkKind::from_column;
    mark.remove_prefix(1);
  }
  auto [end, error] = std::from_chars(mark.data(), mark.data() + mark.size(), read.column);
  if (error != std::errc() || end != mark.data() + mark.size() || read.column < 1) {
    return std::nullopt;
  }
  return read;
}

MarkedIngredients marked_ingredients(std::string_view text, int text_column, IngredientMark mark) {
  MarkedIngredients marked;
  if (mark.kind == MarkKind::none) return marked;
  if (without_outer_blanks(text).empty()) return {{}, "an ingredient mark on an empty line"};
  if (mark.kind == MarkKind::whole) return {{ingredient_text(text)}, {}};

  const std::size_t at = mark.column >= text_column ? mark.column - text_column : 0;
  if (std::string fault = split_fault(text, at, mark.column); !fault.empty()) return {{}, fault};
  if (mark.kind != MarkKind::from_column) {
    marked.ingredients.push_back(ingredient_text(text.substr(0, at)));
  }
  if (mark.kind != MarkKind::before_column) {
    marked.ingredients.push_back(ingredient_text(text.substr(at)));
  }
  for (const std::string& ingredient : marked.ingredients) {
    if (ingredient.empty())
      return {{},
              "an empty ingredient beside column " + std::to_string(mark.column) +
                  " of the ingredient mark"};
  }
  return marked;
}

std::string ingredient_text(std::string_view part) {
  part = without_outer_blanks(part);
  const auto last_other = part.find_last_not_of('.');
  const std::size_t dots_from = last_other == std::string_view::npos ? 0 : last_other + 1;
  const bool dot_leader =
      part.size() - dots_from >= 2 && (dots_from == 0 || part[dots_from - 1] == ' ');
  if (dot_leader) part = without_outer_blanks(part.substr(0, dots_from));
  // A method line that ends with an ingredient ends its sentence too.
  const bool closing_stop = part.ends_with(",") || (part.ends_with(".") && !part.ends_with(".."));
  if (closing_stop) part = without_outer_blanks(part.substr(0, part.size() - 1));
  return std::string(part);
}

}  // namespace catalogue
