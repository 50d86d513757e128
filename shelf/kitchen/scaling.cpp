// The amount at the ingredient's start is rewritten; of the rest only the
// unit's or the counted word's number changes.
#include "shelf/kitchen/scaling.h"

#include <array>
#include <cctype>

#include "catalogue/ingredient_parts.h"

namespace shelf {

namespace {

// The units the book writes in the singular and the plural; the others
// ("tesp.", "oz.", "pkg.") are written one way for any amount.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kUnitNumbers = {{
    {"cup", "cups"},
    {"can", "cans"},
    {"jar", "jars"},
    {"bar", "bars"},
    {"envelope", "envelopes"},
    {"layer", "layers"},
    {"lb.", "lbs."},
}};

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// The unit in the number asked, in the case it is written in ("Cup", "Cups").
std::string unit_in_number(std::string_view unit, bool plural) {
  for (const auto& [one, more] : kUnitNumbers) {
    if (!same_letters(unit, one) && !same_letters(unit, more)) continue;
    std::string word(plural ? more : one);
    if (std::isupper(static_cast<unsigned char>(unit[0]))) {
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    return word;
  }
  return std::string(unit);
}

struct AmountRange {
  Amount low, high;
  std::size_t length = 0;
  std::string_view joint;  // "-" or " to "; empty for one amount
};

// The amount or range the ingredient begins with, when a blank, a bracket or
// the end follows it.
std::optional<AmountRange> range_at(std::string_view text) {
  const auto first = read_amount(text);
  if (!first) return std::nullopt;
  AmountRange range{first->amount, first->amount, first->length, {}};
  for (std::string_view joint : {"-", " to "}) {
    if (text.substr(first->length, joint.size()) != joint) continue;
    const auto second = read_amount(text.substr(first->length + joint.size()));
    if (!second) continue;
    range = {first->amount, second->amount, first->length + joint.size() + second->length, joint};
    break;
  }
  if (range.length < text.size() && text[range.length] != ' ' && text[range.length] != '(') {
    return std::nullopt;
  }
  return range;
}

bool upper(char c) {
  return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<Amount> read_factor(std::string_view text) {
  std::optional<Amount> factor;
  if (const auto read = read_amount(text); read && read->length == text.size()) {
    factor = read->amount;
  } else if (const auto point = text.find('.'); point != std::string_view::npos) {
    const std::string_view whole = text.substr(0, point), part = text.substr(point + 1);
    const auto digits = [](std::string_view s) {
      return s.size() <= 6 && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || !digits(part) || whole.size() + part.size() == 0) return std::nullopt;
    std::int64_t scale = 1, value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    for (char c : part) {
      value = value * 10 + (c - '0');
      scale *= 10;
    }
    factor = Amount(value, scale);
  }
  if (!factor || *factor < Amount(1, kSmallestFactorParts) || *factor > Amount(kLargestFactor)) {
    return std::nullopt;
  }
  return factor;
}

std::optional<CountedWord> counted_word(std::string_view rest) {
  std::optional<CountedWord> first, last_capital;
  for (std::size_t at = 0; at < rest.size();) {
    if (rest[at] == ' ') {
      ++at;
      continue;
    }
    if (!letter(rest[at])) break;  // a comma or a bracket ends the name
    std::size_t end = at;
    while (end < rest.size() && letter(rest[end])) ++end;
    const CountedWord word{at, end - at};
    if (!first) first = word;
    if (upper(rest[at])) {
      last_capital = word;
    } else if (last_capital) {
      break;
    }
    at = end;
  }
  return last_capital ? last_capital : first;
}

std::string in_number(std::string_view word, bool plural) {
  std::string out(word);
  if (out.empty()) return out;
  const bool capitals = upper(out.back());
  const auto ends = [&](std::string_view end) {
    return same_letters(std::string_view(out).substr(out.size() - std::min(out.size(), end.size())),
                        end);
  };
  const auto cased = [&](std::string_view s) {
    std::string t(s);
    for (char& c : t)
      c = capitals ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    return t;
  };
  if (plural) {
    if (ends("s")) return out;
    if (ends("y") && out.size() > 1 &&
        std::string_view("aeiouAEIOU").find(out[out.size() - 2]) == std::string_view::npos) {
      return out.substr(0, out.size() - 1) + cased("ies");
    }
    return out + cased("s");
  }
  if (ends("ies")) return out.substr(0, out.size() - 3) + cased("y");
  if (ends("sses") || ends("ches") || ends("shes")) return out.substr(0, out.size() - 2);
  if (ends("s") && !ends("ss")) return out.substr(0, out.size() - 1);
  return out;
}

bool counts_eggs(std::string_view ingredient) {
  const catalogue::IngredientParts parts = catalogue::split_ingredient(ingredient);
  if (parts.amount.empty() || !parts.unit.empty()) return false;
  const std::string_view rest =
      ingredient.substr(ingredient.find(parts.amount) + parts.amount.size());
  const auto word = counted_word(rest);
  if (!word) return false;
  const std::string counted = in_number(rest.substr(word->at, word->length), false);
  return same_letters(counted, "egg") || same_letters(counted, "yolk") ||
         same_letters(counted, "white");
}

std::string scaled_ingredient(std::string_view ingredient, Amount factor, Count count) {
  const auto range = range_at(ingredient);
  if (!range) return std::string(ingredient);
  const Amount low = range->low * factor, high = range->high * factor;
  std::string rest(ingredient.substr(range->length));
  const std::string unit = catalogue::split_ingredient(ingredient).unit;
  const bool whole = count == Count::whole && unit.empty() && range->joint.empty();
  const bool plural = whole ? whole_count(high) > 1 : book_rounded(high) > Amount(1);
  std::string amount;
  if (whole) {
    amount = std::to_string(whole_count(high));
  } else {
    amount = book_amount(low);
    if (!range->joint.empty() && book_rounded(low) != book_rounded(high)) {
      amount += std::string(range->joint) + book_amount(high);
    }
  }
  const std::size_t unit_at = rest.find_first_not_of(' ');
  if (!unit.empty() && unit_at != std::string::npos) {
    rest.replace(unit_at, unit.size(), unit_in_number(unit, plural));
  } else if (const auto word = counted_word(rest)) {
    std::string counted = in_number(rest.substr(word->at, word->length), plural);
    if (whole && Amount(whole_count(high)) != high) counted += " (" + book_amount(high) + ")";
    rest.replace(word->at, word->length, counted);
  }
  return amount + rest;
}

}  // namespace shelf
