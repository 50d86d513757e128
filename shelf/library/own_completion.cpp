// The completion's queries: a range of the name index for each way the typed
// start can be capitalised, and a range of numbers for each length a number
// that begins with the typed digits can have.
#include "shelf/library/own_completion.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "shelf/library/names.h"
#include "shelf/library/store_statement.h"

namespace shelf {

namespace {

constexpr int kMost = 300;
constexpr std::string_view kMine = "mine/";

// The ways a start is likely capitalised: as typed, in lower case, in
// capitals, with its first letter a capital, and with each word's.
std::vector<std::string> capitalised(std::string_view typed) {
  std::string lower, upper, first, words;
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    const bool starts_word = words.empty() || words.back() == ' ';
    lower += static_cast<char>(std::tolower(byte));
    upper += static_cast<char>(std::toupper(byte));
    first += static_cast<char>(first.empty() ? std::toupper(byte) : std::tolower(byte));
    words += static_cast<char>(starts_word ? std::toupper(byte) : std::tolower(byte));
  }
  std::vector<std::string> ways = {std::string(typed), lower, upper, first, words};
  std::sort(ways.begin(), ways.end());
  ways.erase(std::unique(ways.begin(), ways.end()), ways.end());
  return ways;
}

bool printable_name(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

// The names that begin with `start`, each folded name with its spelling and numbers.
struct Named {
  std::string spelling;
  std::vector<int> numbers;
};

void names_beginning(const OwnStore& store, std::string_view start,
                     std::map<std::string, Named>& names) {
  const std::string folded_start = folded_name(start);
  for (const std::string& way : capitalised(start)) {
    Statement rows(store.handle(), store.path(),
                   "SELECT number, name FROM recipe WHERE name >= ?1 AND name < ?2 "
                   "ORDER BY name LIMIT ?3");
    rows.bind(1, way).bind(2, way + "\xff").bind(3, kMost);
    while (rows.step()) {
      const std::string name = rows.text(1);
      const std::string folded = folded_name(name);
      if (!folded.starts_with(folded_start) || !printable_name(name)) continue;
      Named& named = names[folded];
      if (named.spelling.empty()) named.spelling = name;
      const int number = rows.integer(0);
      if (std::find(named.numbers.begin(), named.numbers.end(), number) == named.numbers.end()) {
        named.numbers.push_back(number);
      }
    }
  }
}

// The mine/N names whose number begins with the digits (any number for none).
std::vector<std::string> numbers_beginning(const OwnStore& store, std::string_view digits) {
  std::vector<std::string> found;
  const auto add_range = [&](long low, long high) {
    Statement rows(store.handle(), store.path(),
                   "SELECT number FROM recipe WHERE number >= ?1 AND number < ?2 "
                   "ORDER BY number LIMIT ?3");
    rows.bind(1, static_cast<int>(low)).bind(2, static_cast<int>(high));
    rows.bind(3, kMost - static_cast<int>(found.size()));
    while (rows.step()) found.push_back(std::string(kMine) + std::to_string(rows.integer(0)));
  };
  constexpr long kLargest = std::numeric_limits<int>::max();
  if (digits.empty()) {
    add_range(1, kLargest);
    return found;
  }
  const auto start = whole_number(digits);
  if (!start || digits.starts_with('0') || *start < 0) return found;
  for (long low = *start, high = *start + 1L; low < kLargest && found.size() < kMost;
       low *= 10, high *= 10) {
    add_range(low, std::min(high, kLargest));
  }
  return found;
}

}  // namespace

std::vector<std::string> own_completions(const OwnStore& store, std::string_view typed) {
  const std::string folded = folded_name(typed);
  if (folded.starts_with(kMine)) {
    const std::string_view rest = typed.substr(typed.find('/') + 1);
    if (rest.empty() || std::isdigit(static_cast<unsigned char>(rest[0]))) {
      return numbers_beginning(store, rest);
    }
  }
  std::vector<std::string> offered;
  if (std::string_view(kMine).starts_with(folded) && !folded.empty()) {
    offered = numbers_beginning(store, "");
  }
  const bool mine = folded.starts_with(kMine);
  std::map<std::string, Named> names;
  names_beginning(store, mine ? typed.substr(typed.find('/') + 1) : typed, names);
  for (const auto& [folded_name, named] : names) {
    offered.push_back((mine ? std::string(kMine) : "") + named.spelling);
    if (named.numbers.size() == 1) continue;
    for (const int number : named.numbers) {
      offered.push_back(std::string(kMine) + std::to_string(number));
    }
  }
  return offered;
}

}  // namespace shelf
