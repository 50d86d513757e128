// The line is read from its start: a quantity, a bracketed size or second
// amount, a unit, another bracket, the size and state words, the name up to
// a comma, a bracket or "plus", and what follows as the note.
#include "shelf/kitchen/ingredient_line.h"

#include <array>
#include <cctype>

namespace shelf {

namespace {

using D = Dimension;

// Each spelling a row; a one-letter spelling ("T.", "t.") is matched in its
// case only, since the case alone tells a tablespoon from a teaspoon.
const std::array<Unit, 53> kUnits = {{
    {"tesp.", "tesp.", D::us_volume, Amount(1), "teaspoon"},
    {"tsp.", "tsp.", D::us_volume, Amount(1), "teaspoon"},
    {"tsp", "tsps", D::us_volume, Amount(1), "teaspoon"},
    {"teaspoon", "teaspoons", D::us_volume, Amount(1), "teaspoon"},
    {"t.", "t.", D::us_volume, Amount(1), "teaspoon"},
    {"t", "t", D::us_volume, Amount(1), "teaspoon"},
    {"tblsp.", "tblsp.", D::us_volume, Amount(3), "tablespoon"},
    {"tbsp.", "tbsp.", D::us_volume, Amount(3), "tablespoon"},
    {"tbsp", "tbsps", D::us_volume, Amount(3), "tablespoon"},
    {"tbs.", "tbs.", D::us_volume, Amount(3), "tablespoon"},
    {"tbs", "tbs", D::us_volume, Amount(3), "tablespoon"},
    {"tablespoon", "tablespoons", D::us_volume, Amount(3), "tablespoon"},
    {"T.", "T.", D::us_volume, Amount(3), "tablespoon"},
    {"T", "T", D::us_volume, Amount(3), "tablespoon"},
    {"cup", "cups", D::us_volume, Amount(48), "cup"},
    {"c.", "c.", D::us_volume, Amount(48), "cup"},
    {"fl. oz.", "fl. oz.", D::us_volume, Amount(6), "fluid ounce"},
    {"fl oz", "fl oz", D::us_volume, Amount(6), "fluid ounce"},
    {"fluid ounce", "fluid ounces", D::us_volume, Amount(6), "fluid ounce"},
    {"pt.", "pt.", D::us_volume, Amount(96), "pint"},
    {"pint", "pints", D::us_volume, Amount(96), "pint"},
    {"qt.", "qt.", D::us_volume, Amount(192), "quart"},
    {"quart", "quarts", D::us_volume, Amount(192), "quart"},
    {"gal.", "gal.", D::us_volume, Amount(768), "gallon"},
    {"gallon", "gallons", D::us_volume, Amount(768), "gallon"},
    {"oz.", "oz.", D::us_weight, Amount(1), "ounce"},
    {"oz", "oz", D::us_weight, Amount(1), "ounce"},
    {"ounce", "ounces", D::us_weight, Amount(1), "ounce"},
    {"lb.", "lbs.", D::us_weight, Amount(16), "pound"},
    {"lb", "lbs", D::us_weight, Amount(16), "pound"},
    {"pound", "pounds", D::us_weight, Amount(16), "pound"},
    {"g", "g", D::metric_mass, Amount(1), "gram"},
    {"gram", "grams", D::metric_mass, Amount(1), "gram"},
    {"kg", "kg", D::metric_mass, Amount(1000), "kilogram"},
    {"kilogram", "kilograms", D::metric_mass, Amount(1000), "kilogram"},
    {"ml", "ml", D::metric_volume, Amount(1), "milliliter"},
    {"milliliter", "milliliters", D::metric_volume, Amount(1), "milliliter"},
    {"millilitre", "millilitres", D::metric_volume, Amount(1), "milliliter"},
    {"l", "l", D::metric_volume, Amount(1000), "liter"},
    {"liter", "liters", D::metric_volume, Amount(1000), "liter"},
    {"litre", "litres", D::metric_volume, Amount(1000), "liter"},
    {"can", "cans", D::package, Amount(1), "can"},
    {"pkg.", "pkg.", D::package, Amount(1), "package"},
    {"package", "packages", D::package, Amount(1), "package"},
    {"jar", "jars", D::package, Amount(1), "jar"},
    {"envelope", "envelopes", D::package, Amount(1), "envelope"},
    {"box", "boxes", D::package, Amount(1), "box"},
    {"bar", "bars", D::package, Amount(1), "bar"},
    {"pinch", "pinches", D::pinch, Amount(1), "pinch"},
    {"dash", "dashes", D::pinch, Amount(1), "dash"},
    {"stick", "sticks", D::piece, Amount(1), "stick"},
    {"clove", "cloves", D::piece, Amount(1), "clove"},
    {"layer", "layers", D::piece, Amount(1), "layer"},
}};

// A beaten large egg gives about 3 tablespoons, its white 2 and its yolk 1.
const std::array<CountedThing, 21> kCounted = {{
    {"egg", "eggs", true, Amount(9)},
    {"yolk", "yolks", true, Amount(3)},
    {"white", "whites", true, Amount(6)},
    {"cherry", "cherries", true, Amount(0)},
    {"kiss", "kisses", true, Amount(0)},
    {"marshmallow", "marshmallows", true, Amount(0)},
    {"date", "dates", true, Amount(0)},
    {"cracker", "crackers", true, Amount(0)},
    {"square", "squares", true, Amount(0)},
    {"stick", "sticks", true, Amount(0)},
    {"apple", "apples", false, Amount(0)},
    {"banana", "bananas", false, Amount(0)},
    {"lemon", "lemons", false, Amount(0)},
    {"lime", "limes", false, Amount(0)},
    {"orange", "oranges", false, Amount(0)},
    {"peach", "peaches", false, Amount(0)},
    {"pear", "pears", false, Amount(0)},
    {"carrot", "carrots", false, Amount(0)},
    {"potato", "potatoes", false, Amount(0)},
    {"berry", "berries", false, Amount(0)},
    {"strawberry", "strawberries", false, Amount(0)},
}};

constexpr std::string_view kDescribing[] = {
    "large",    "small",   "medium",   "extra-large", "jumbo",    "soft",    "softened", "melted",
    "chopped",  "finely",  "coarsely", "minced",      "diced",    "sliced",  "grated",   "cold",
    "hot",      "warm",    "lukewarm", "fresh",       "freshly",  "beaten",  "packed",   "sifted",
    "unsifted", "room",    "ripe",     "whole",       "shredded", "toasted", "unsalted", "salted",
    "crushed",  "cooked",  "mashed",   "peeled",      "cubed",    "halved",  "heaping",  "level",
    "scant",    "lightly", "well",     "firmly",      "frozen",   "thawed",  "boiling",  "ground",
    "tart",     "stiffly", "slightly"};

bool digit(char c) {
  return c >= '0' && c <= '9';
}

bool letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool spelled(std::string_view word, std::string_view spelling) {
  const bool one_letter =
      spelling.size() <= 2 && letter(spelling[0]) && (spelling.size() == 1 || spelling[1] == '.');
  return one_letter ? word == spelling : same_letters(word, spelling);
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

std::size_t digits_end(std::string_view text, std::size_t at) {
  while (at < text.size() && digit(text[at])) ++at;
  return at;
}

Amount digits_value(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return Amount(value);
}

struct Number {
  Amount value;
  std::size_t length = 0;
  bool fraction = false;  // "3/4": it may follow a whole number
};

// The fractions that pages write as one character ("1 ½ cups", "¾ cup"), in UTF-8.
struct VulgarFraction {
  std::string_view utf8;
  int numerator;
  int denominator;
};
constexpr VulgarFraction kVulgarFractions[] = {
    {"\u00bd", 1, 2}, {"\u00bc", 1, 4}, {"\u00be", 3, 4}, {"\u2153", 1, 3}, {"\u2154", 2, 3},
    {"\u2155", 1, 5}, {"\u2156", 2, 5}, {"\u2157", 3, 5}, {"\u2158", 4, 5}, {"\u2159", 1, 6},
    {"\u215a", 5, 6}, {"\u215b", 1, 8}, {"\u215c", 3, 8}, {"\u215d", 5, 8}, {"\u215e", 7, 8},
};

std::optional<Number> vulgar_fraction_at(std::string_view text, std::size_t at) {
  for (const VulgarFraction& fraction : kVulgarFractions) {
    if (text.substr(at, fraction.utf8.size()) == fraction.utf8) {
      return Number{Amount(fraction.numerator, fraction.denominator), fraction.utf8.size(), true};
    }
  }
  return std::nullopt;
}

// "N", "N/M", "N.M", ".M" or a fraction of one character at `at`, of at most 6 digits a part.
std::optional<Number> number_at(std::string_view text, std::size_t at) {
  if (const auto vulgar = vulgar_fraction_at(text, at)) return vulgar;
  const std::size_t whole_end = digits_end(text, at);
  const std::size_t whole = whole_end - at;
  if (whole > 6) return std::nullopt;
  if (whole_end < text.size() && text[whole_end] == '.' && whole_end + 1 < text.size() &&
      digit(text[whole_end + 1])) {
    const std::size_t part_end = digits_end(text, whole_end + 1);
    const std::size_t part = part_end - whole_end - 1;
    if (part > 6) return std::nullopt;
    Amount scale(1);
    for (std::size_t i = 0; i < part; ++i) scale = scale * Amount(10);
    const Amount value = digits_value(text.substr(at, whole)) +
                         digits_value(text.substr(whole_end + 1, part)) / scale;
    return Number{value, part_end - at, false};
  }
  if (whole == 0) return std::nullopt;
  const Amount value = digits_value(text.substr(at, whole));
  if (whole_end + 1 < text.size() && text[whole_end] == '/') {
    const std::size_t below_end = digits_end(text, whole_end + 1);
    const std::size_t below = below_end - whole_end - 1;
    if (below > 0 && below <= 6) {
      const Amount denominator = digits_value(text.substr(whole_end + 1, below));
      if (denominator > Amount(0)) {
        return Number{value / denominator, below_end - at, true};
      }
    }
  }
  return Number{value, whole, false};
}

// A number, or a whole number and a fraction below one after a blank or a dash.
std::optional<Number> mixed_at(std::string_view text, std::size_t at) {
  auto first = number_at(text, at);
  if (!first || first->fraction) return first;
  const std::size_t after = at + first->length;
  if (const auto joined = vulgar_fraction_at(text, after)) {  // "1½"
    return Number{first->value + joined->value, first->length + joined->length, false};
  }
  if (after < text.size() && (text[after] == ' ' || text[after] == '-')) {
    const auto part = number_at(text, after + 1);
    if (part && part->fraction && part->value < Amount(1)) {
      return Number{first->value + part->value, first->length + 1 + part->length, false};
    }
  }
  return first;
}

// The word at `at`: letters, and a full stop or a hyphen inside or after them.
std::size_t word_end(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && (letter(text[end]) || text[end] == '-')) ++end;
  if (end < text.size() && end > at && text[end] == '.') ++end;
  return end;
}

// The unit at `at`, two words ("fl. oz.", "fluid ounces") or one.
std::optional<Span> unit_at(std::string_view text, std::size_t at) {
  const std::size_t first = word_end(text, at);
  if (first == at) return std::nullopt;
  if (first < text.size() && text[first] == ' ') {
    const std::size_t second = word_end(text, first + 1);
    if (second > first + 1 && unit_named(text.substr(at, second - at)) != nullptr) {
      return Span{at, second - at};
    }
  }
  if (unit_named(text.substr(at, first - at)) != nullptr) return Span{at, first - at};
  return std::nullopt;
}

// An amount and its unit at `at` ("12 oz.", "100 g", "2 tablespoons").
std::optional<Measured> measured_at(std::string_view text, std::size_t at) {
  Measured measured;
  measured.quantity = quantity_at(text.substr(at));
  if (!measured.quantity) return std::nullopt;
  measured.quantity->span.at += at;
  std::size_t after = skip_blanks(text, measured.quantity->span.end());
  if (after < text.size() && text[after] == '-') ++after;  // "14-ounce"
  if (const auto unit = unit_at(text, after)) {
    measured.unit = unit_named(unit->of(text));
    measured.unit_span = *unit;
  }
  return measured;
}

// A bracket at `at` holding an amount with a unit ("(15 ounce)", "(21 oz.
// each)", "(100 g)"), and the index after its closing bracket.
struct Bracketed {
  Measured measured;
  std::size_t end = 0;
};
std::optional<Bracketed> bracketed_at(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '(') return std::nullopt;
  const std::size_t close = text.find(')', at);
  if (close == std::string_view::npos) return std::nullopt;
  const auto measured = measured_at(text, skip_blanks(text, at + 1));
  if (!measured || measured->unit == nullptr) return std::nullopt;
  const std::size_t after = skip_blanks(text, measured->span().end());
  const std::string_view rest = text.substr(after, close - after);
  if (!rest.empty() && rest != "each" && rest != "ea.") return std::nullopt;
  return Bracketed{*measured, close + 1};
}

bool is_package(const Measured& measured) {
  return measured.unit != nullptr && measured.unit->dimension == Dimension::package;
}

// The length of "plus " or "+ " at `at`; 0 for neither.
std::size_t plus_word(std::string_view text, std::size_t at) {
  if (same_letters(text.substr(at, 5), "plus ")) return 5;
  return text.substr(at, 2) == "+ " ? 2 : 0;
}

// "plus 2 tablespoons" or "+ 1 tsp." at `at`, after a comma and blanks or a blank.
std::optional<Measured> plus_at(std::string_view text, std::size_t at) {
  at = skip_blanks(text, at);
  const std::size_t word = plus_word(text, at);
  if (word == 0) return std::nullopt;
  auto measured = measured_at(text, skip_blanks(text, at + word));
  if (!measured || measured->unit == nullptr) return std::nullopt;
  return measured;
}

// The heading of a group of ingredients: no quantity and a closing colon.
bool heading_line(std::string_view text) {
  return !text.empty() && text.back() == ':' && !digit(text[0]);
}

// The name runs to a comma whose remark holds no capital (the book's
// "Butter,soft", but "Peeled,chopped Apples" is one name), a bracket, "plus",
// or the end.
std::size_t name_end(std::string_view text, std::size_t at) {
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '(') return i;
    if (text[i] == ' ' && (plus_word(text, i + 1) > 0 || text.substr(i + 1, 4) == "for " ||
                           text.substr(i + 1, 3) == "if ")) {
      return i;
    }
    if (text[i] != ',') continue;
    bool capital = false;
    for (std::size_t j = i + 1; j < text.size() && text[j] != '(' && text[j] != ','; ++j) {
      capital = capital || std::isupper(static_cast<unsigned char>(text[j])) != 0;
    }
    if (!capital || plus_word(text, skip_blanks(text, i + 1)) > 0) return i;
  }
  return text.size();
}

Span trimmed(std::string_view text, std::size_t at, std::size_t end) {
  while (at < end && (text[at] == ' ' || text[at] == ',')) ++at;
  while (end > at && (text[end - 1] == ' ' || text[end - 1] == ',')) --end;
  return {at, end - at};
}

// The words inside the bracket that opens at `at`.
Span inside(std::string_view text, std::size_t at) {
  Span words = trimmed(text, at + 1, text.find(')', at));
  for (std::string_view each : {" each", " ea."}) {
    if (words.of(text).ends_with(each)) words.length -= each.size();
  }
  return words;
}

// After the unit: a package's size or a second amount in brackets; a
// package's size may be words ("(4 serving size)").
std::size_t read_bracket(std::string_view text, std::size_t at, IngredientLine& line) {
  const auto bracket = bracketed_at(text, at);
  const bool size = is_package(line.main) || line.main.unit == nullptr;
  if (!bracket) {
    if (!is_package(line.main) || at >= text.size() || text[at] != '(' ||
        text.find(')', at) == std::string_view::npos) {
      return at;
    }
    line.size_text = inside(text, at);
    return skip_blanks(text, text.find(')', at) + 1);
  }
  (size ? line.size : line.second) = bracket->measured;
  if (size) line.size_text = inside(text, at);
  return skip_blanks(text, bracket->end);
}

// "1 15 oz can": a count, then a package's size without brackets before the package.
std::size_t read_unbracketed_size(std::string_view text, std::size_t at, IngredientLine& line) {
  if (line.size) return at;
  const auto measured = measured_at(text, at);
  if (!measured || measured->unit == nullptr || is_package(*measured)) return at;
  const std::size_t after = skip_blanks(text, measured->span().end());
  const auto package = unit_at(text, after);
  if (!package || unit_named(package->of(text))->dimension != Dimension::package) return at;
  line.size = measured;
  line.size_text = measured->span();
  return after;
}

// The quantity, the unit and the brackets around them; the index after them.
std::size_t read_measure(std::string_view text, std::size_t at, IngredientLine& line) {
  line.main.quantity = quantity_at(text.substr(at));
  if (!line.main.quantity) {
    // "Dash of Salt", "a pinch of salt": a unit without a quantity.
    const std::size_t start = at;
    if (same_letters(text.substr(at, 2), "a ")) at = skip_blanks(text, at + 2);
    const auto unit = unit_at(text, at);
    const Unit* named = unit ? unit_named(unit->of(text)) : nullptr;
    if (named == nullptr || named->dimension != Dimension::pinch) return start;
    line.main.unit = named;
    line.main.unit_span = *unit;
    at = skip_blanks(text, unit->end());
    return same_letters(text.substr(at, 3), "of ") ? skip_blanks(text, at + 3) : at;
  }
  line.main.quantity->span.at += at;
  at = skip_blanks(text, line.main.quantity->span.end());
  at = read_bracket(text, at, line);
  at = read_unbracketed_size(text, at, line);
  if (const auto unit = unit_at(text, at)) {
    line.main.unit = unit_named(unit->of(text));
    line.main.unit_span = *unit;
    at = skip_blanks(text, unit->end());
    // "15 oz can": the amount is the can's size, and the count one can.
    if (!line.size && line.main.unit->dimension != Dimension::package) {
      if (const auto package = unit_at(text, at)) {
        const Unit* named = unit_named(package->of(text));
        if (named->dimension == Dimension::package) {
          line.size = line.main;
          line.size_text = line.main.span();
          line.main = {std::nullopt, named, *package};
          at = skip_blanks(text, package->end());
        }
      }
    }
    at = read_bracket(text, at, line);
  }
  if (same_letters(text.substr(at, 3), "of ")) at = skip_blanks(text, at + 3);
  return at;
}

// The size and state words at `at`, and a comma between two of them
// ("peeled, chopped"); the index after them.
std::size_t read_describing(std::string_view text, std::size_t at, IngredientLine& line) {
  for (std::size_t word = word_end(text, at);
       word > at && describing_word(text.substr(at, word - at)) &&
       (word == text.size() || text[word] == ' ' ||
        (text[word] == ',' && word + 1 < text.size() && text[word + 1] == ' '));
       word = word_end(text, at)) {
    line.describing.push_back({at, word - at});
    at = skip_blanks(text, word + (word < text.size() && text[word] == ',' ? 1 : 0));
  }
  return at;
}

// The name from `at`, a bracketed amount and a "plus" after it, and the rest
// as the note (without the brackets that hold all of it).
void read_name_and_note(std::string_view text, std::size_t at, IngredientLine& line) {
  const std::size_t name_stop = name_end(text, at);
  line.name = trimmed(text, at, name_stop);
  at = name_stop;
  if (const auto bracket = bracketed_at(text, at); bracket && !is_package(bracket->measured)) {
    if (line.main.unit == nullptr) line.size_text = inside(text, at);
    (line.main.unit == nullptr ? line.size : line.second) = bracket->measured;
    at = skip_blanks(text, bracket->end);
  }
  const std::size_t comma = at < text.size() && text[at] == ',' ? at + 1 : at;
  if (const auto plus = line.plus ? std::nullopt : plus_at(text, comma)) {
    line.plus = plus;
    at = plus->span().end();
  }
  Span note = trimmed(text, at, text.size());
  if (note.length >= 2 && text[note.at] == '(' && text[note.end() - 1] == ')' &&
      text.substr(note.at + 1, note.length - 2).find_first_of("()") == std::string_view::npos) {
    note = {note.at + 1, note.length - 2};
  }
  line.note = note;
}

}  // namespace

const Unit& book_teaspoon() {
  return kUnits[0];
}
const Unit& book_tablespoon() {
  return kUnits[6];
}
const Unit& book_cup() {
  return kUnits[14];
}

Span Measured::span() const {
  const std::size_t at = quantity ? quantity->span.at : unit_span.at;
  const std::size_t end = unit != nullptr ? unit_span.end() : quantity->span.end();
  return {at, end - at};
}

const Unit* unit_named(std::string_view word) {
  for (const Unit& unit : kUnits) {
    if (spelled(word, unit.one) || spelled(word, unit.more)) return &unit;
  }
  return nullptr;
}

std::optional<Quantity> quantity_at(std::string_view text) {
  const auto first = mixed_at(text, 0);
  if (!first) return std::nullopt;
  Quantity quantity{first->value, first->value, {0, first->length}, {}};
  for (std::string_view joint : {"-", " - ", " to ", " or "}) {
    if (text.substr(first->length, joint.size()) != joint) continue;
    const auto second = mixed_at(text, first->length + joint.size());
    if (!second || second->value < first->value) continue;
    quantity.high = second->value;
    quantity.joint = joint;
    quantity.span.length = first->length + joint.size() + second->length;
    break;
  }
  const std::size_t end = quantity.span.end();
  // "500g" and "2tbsp" run the number into the unit.
  if (end < text.size() && letter(text[end]) &&
      unit_named(text.substr(end, word_end(text, end) - end)) != nullptr) {
    return quantity;
  }
  // "14-ounce", as a package's size is written before its unit.
  if (end + 1 < text.size() && text[end] == '-' && letter(text[end + 1]) &&
      unit_named(text.substr(end + 1, word_end(text, end + 1) - end - 1)) != nullptr) {
    return quantity;
  }
  if (end < text.size() && text[end] != ' ' && text[end] != '(') return std::nullopt;
  return quantity;
}

const CountedThing* counted_thing(std::string_view word) {
  for (const CountedThing& thing : kCounted) {
    if (same_letters(word, thing.one) || same_letters(word, thing.more)) return &thing;
  }
  return nullptr;
}

bool describing_word(std::string_view word) {
  for (std::string_view describing : kDescribing) {
    if (same_letters(word, describing)) return true;
  }
  return false;
}

IngredientLine read_ingredient_line(std::string_view text) {
  IngredientLine line;
  std::size_t at = skip_blanks(text, 0);
  std::size_t end = text.size();
  while (end > at && text[end - 1] == ' ') --end;
  text = text.substr(0, end);
  if (heading_line(text.substr(at))) {
    line.heading = true;
    line.name = trimmed(text, at, end - 1);
    return line;
  }
  at = read_measure(text, at, line);
  if (line.main.unit != nullptr) {
    if (const auto plus = plus_at(text, at)) {  // "1/4 cup plus 2 tablespoons sugar"
      line.plus = plus;
      at = skip_blanks(text, plus->span().end());
    }
  }
  at = read_describing(text, at, line);
  read_name_and_note(text, at, line);
  return line;
}

}  // namespace shelf
