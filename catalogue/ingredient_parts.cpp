// Reading an ingredient from its start: the amount, a unit word, then the name
// with its notes.
#include "catalogue/ingredient_parts.h"

#include <array>
#include <cctype>
#include <utility>

#include "catalogue/blanks.h"

namespace catalogue {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kOwnSpellings = {{
    {"tesp.", "tsp."},
    {"tblsp.", "tbsp."},
}};

// The words that measure or package an amount, in any case.
constexpr std::string_view kUnits[] = {"cup",  "cups", "tesp.", "tblsp.", "tsp.",     "tbsp.",
                                       "oz.",  "lb.",  "lbs.",  "qt.",    "pkg.",     "can",
                                       "cans", "jar",  "bar",   "bars",   "envelope", "layer"};

bool digit(char c) {
  return c >= '0' && c <= '9';
}

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The length of the number at the start of `text`: "12", "1/2"; 0 when none.
std::size_t number_length(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && digit(text[at])) ++at;
  if (at == 0) return 0;
  if (at + 1 < text.size() && text[at] == '/' && digit(text[at + 1])) {
    ++at;
    while (at < text.size() && digit(text[at])) ++at;
  }
  return at;
}

// The length of a quantity: a number, and a fraction after a blank ("2 1/4").
std::size_t quantity_length(std::string_view text) {
  std::size_t at = number_length(text);
  if (at == 0 || text.substr(0, at).find('/') != std::string_view::npos) return at;
  if (at < text.size() && text[at] == ' ') {
    const std::size_t fraction = number_length(text.substr(at + 1));
    if (fraction > 0 && text.substr(at + 1, fraction).find('/') != std::string_view::npos) {
      return at + 1 + fraction;
    }
  }
  return at;
}

// The length of the amount: a quantity, or a range of two ("7-8", "4 to 4 1/2").
std::size_t amount_length(std::string_view text) {
  const std::size_t first = quantity_length(text);
  if (first == 0) return 0;
  for (std::string_view joint : {"-", " to "}) {
    if (text.substr(first, joint.size()) == joint) {
      const std::size_t second = quantity_length(text.substr(first + joint.size()));
      if (second > 0) return first + joint.size() + second;
    }
  }
  return first;
}

// The unit word at the start of `text`, whole up to a blank or a bracket; or empty.
std::string_view unit_at(std::string_view text) {
  const std::size_t end = text.find_first_of(" (");
  const std::string_view word = text.substr(0, end);
  for (std::string_view unit : kUnits) {
    if (lower(word) == unit) return word;
  }
  return {};
}

void add_note(std::string& note, std::string_view more) {
  more = without_outer_blanks(more);
  if (more.empty()) return;
  note += (note.empty() ? "" : ", ") + std::string(more);
}

// The name with its bracketed notes taken out, and the remark after its first comma.
void read_name(std::string_view rest, IngredientParts& parts) {
  std::string name;
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t open = rest.find('(', at);
    const std::size_t close = open == std::string_view::npos ? open : rest.find(')', open);
    if (close == std::string_view::npos) {
      name += rest.substr(at);
      break;
    }
    name += rest.substr(at, open - at);
    add_note(parts.note, rest.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  std::string_view whole = without_outer_blanks(name);
  const std::size_t comma = whole.find(',');
  if (comma != std::string_view::npos) {
    const std::string_view remark = whole.substr(comma + 1);
    bool capital = false;
    for (char c : remark) capital = capital || std::isupper(static_cast<unsigned char>(c));
    if (!capital) {
      std::string notes = parts.note;
      parts.note.clear();
      add_note(parts.note, remark);
      add_note(parts.note, notes);
      whole = without_outer_blanks(whole.substr(0, comma));
    }
  }
  std::string collapsed;  // the blanks a bracket left behind, one between words
  for (char c : whole) {
    if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
  }
  parts.name = collapsed;
}

}  // namespace

IngredientParts split_ingredient(std::string_view ingredient) {
  IngredientParts parts;
  std::string_view rest = without_outer_blanks(ingredient);
  const std::size_t amount = amount_length(rest);
  if (amount > 0 && (amount == rest.size() || rest[amount] == ' ' || rest[amount] == '(')) {
    parts.amount = std::string(rest.substr(0, amount));
    rest = without_outer_blanks(rest.substr(amount));
    parts.unit = std::string(unit_at(rest));
    rest = without_outer_blanks(rest.substr(parts.unit.size()));
  }
  read_name(rest, parts);
  return parts;
}

std::string_view usual_unit(std::string_view unit) {
  for (const auto& [own, usual] : kOwnSpellings) {
    if (unit == own) return usual;
  }
  return unit;
}

std::string with_usual_units(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    bool replaced = false;
    const bool word_start = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    for (const auto& [own, usual] : kOwnSpellings) {
      if (word_start && text.substr(at, own.size()) == own) {
        out += usual;
        at += own.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[at++];
  }
  return out;
}

}  // namespace catalogue
