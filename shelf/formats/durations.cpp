// Both forms are read into seconds, so each is written in one way only.
#include "shelf/formats/durations.h"

#include <cctype>
#include <cstdint>

namespace shelf {

namespace {

// Turns a duration, as ISO 8601 or in words, into seconds and writes the seconds out again in
// either form. iso_seconds and word_seconds eat the text from the front, sharing number for the
// digits, and give nothing at the first thing they cannot read. duration_words takes the ISO form
// alone, while iso_duration tries ISO first and then words.
constexpr std::uint64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
constexpr std::size_t kLongestNumber = 6;  // digits, so no sum can overflow

struct Unit {
  std::string_view word;
  std::uint64_t seconds;
};

constexpr Unit kUnitWords[] = {
    {"d", kDay},       {"day", kDay},       {"days", kDay},       {"h", kHour},   {"hr", kHour},
    {"hrs", kHour},    {"hour", kHour},     {"hours", kHour},     {"m", kMinute}, {"min", kMinute},
    {"mins", kMinute}, {"minute", kMinute}, {"minutes", kMinute}, {"s", 1},       {"sec", 1},
    {"secs", 1},       {"second", 1},       {"seconds", 1}};

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The number at the start of the text, taken off it.
std::optional<std::uint64_t> number(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  // A refusal leaves the text as it was. PT9999999M has seven digits and so is no duration.
  if (digits == 0 || digits > kLongestNumber) return {};
  std::uint64_t value = 0;
  for (char c : text.substr(0, digits)) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  text.remove_prefix(digits);
  return value;
}

std::optional<std::uint64_t> iso_seconds(std::string_view text) {
  if (text.empty() || lower(text[0]) != 'p') return {};
  text.remove_prefix(1);
  std::uint64_t seconds = 0;
  bool in_time = false, any = false;
  std::string_view units = "d";  // the unit letters still allowed, in order
  while (!text.empty()) {
    // Before the T the one unit allowed is d, so P1M, a month in ISO 8601, gives nothing and is
    // not taken for a minute.
    if (!in_time && lower(text[0]) == 't') {
      in_time = true;
      units = "hms";
      text.remove_prefix(1);
      continue;
    }
    const auto count = number(text);
    if (!count || text.empty()) return {};
    // Units up to the last one read are gone from the view, so a unit given twice or out of order
    // is not found: after the M of PT1M2H only "s" is left, and the H is refused.
    const auto at = units.find(lower(text[0]));
    if (at == std::string_view::npos) return {};
    const char unit = units[at];
    seconds += *count * (unit == 'd' ? kDay : unit == 'h' ? kHour : unit == 'm' ? kMinute : 1);
    units.remove_prefix(at + 1);
    text.remove_prefix(1);
    any = true;
  }
  // P and PT hold no amount, and this keeps them from reading as zero; PT0M does give zero.
  return any ? std::optional(seconds) : std::nullopt;
}

std::optional<std::uint64_t> unit_seconds(std::string_view word) {
  for (const Unit& unit : kUnitWords) {
    if (unit.word.size() != word.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size(); ++i) same = same && lower(word[i]) == unit.word[i];
    if (same) return unit.seconds;
  }
  return {};
}

// "1 h 30 min", "2 hrs, 5 mins", "1h30m", "1 hour and 5 minutes".
std::optional<std::uint64_t> word_seconds(std::string_view text) {
  std::uint64_t seconds = 0;
  bool any = false;
  while (true) {
    while (!text.empty() && (text[0] == ' ' || text[0] == ',')) text.remove_prefix(1);
    if (any && text.starts_with("and ")) text.remove_prefix(4);
    if (text.empty()) break;
    const auto count = number(text);
    if (!count) return {};
    while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    std::size_t letters = 0;
    while (letters < text.size() && is_letter(text[letters])) ++letters;
    const auto unit = unit_seconds(text.substr(0, letters));
    // An amount without a unit ends here: "5" leaves an empty word and "1.5 h" stops at the dot,
    // and the table has neither.
    if (!unit) return {};
    text.remove_prefix(letters);
    if (!text.empty() && text[0] == '.') text.remove_prefix(1);
    // Amounts add up in any order, unlike the ISO form: "5 min 1 h" is 3900 seconds.
    seconds += *count * *unit;
    any = true;
  }
  return any ? std::optional(seconds) : std::nullopt;
}

}  // namespace

std::optional<std::string> duration_words(std::string_view iso) {
  const auto seconds = iso_seconds(iso);
  if (!seconds) return {};
  std::string words;
  const auto add = [&words](std::uint64_t count, std::string_view unit) {
    if (count == 0) return;
    words += (words.empty() ? "" : " ") + std::to_string(count) + " " + std::string(unit);
  };
  const std::uint64_t days = *seconds / kDay;
  add(days, days == 1 ? "day" : "days");
  // For 5400 seconds this gives 1 h, and the minutes below give 5400 % 3600 / 60 = 30.
  add(*seconds % kDay / kHour, "h");
  add(*seconds % kHour / kMinute, "min");
  add(*seconds % kMinute, "s");
  return words.empty() ? "0 min" : words;
}

std::optional<std::string> iso_duration(std::string_view text) {
  auto seconds = iso_seconds(text);
  if (!seconds) seconds = word_seconds(text);
  if (!seconds) return {};
  std::string iso = "P";
  if (*seconds >= kDay) iso += std::to_string(*seconds / kDay) + "D";
  const std::uint64_t hours = *seconds % kDay / kHour, minutes = *seconds % kHour / kMinute;
  const std::uint64_t rest = *seconds % kMinute;
  // T stands only where a time unit follows, so two days are P2D. Zero would leave a bare P, which
  // iso_seconds refuses, and is written PT0M instead.
  if (hours > 0 || minutes > 0 || rest > 0 || *seconds == 0) iso += "T";
  if (hours > 0) iso += std::to_string(hours) + "H";
  if (minutes > 0 || *seconds == 0) iso += std::to_string(minutes) + "M";
  if (rest > 0) iso += std::to_string(rest) + "S";
  return iso;
}

}  // namespace shelf
