// Reading a command's words against its option rules.
#include "shelf/commands/options.h"

#include <algorithm>

#include "shelf/commands/output.h"

namespace shelf {

// Sorts a command's words in one pass into operands, given options and a help flag, or stops at
// the first word that breaks the rules and leaves the reason in fault. Names and values are views
// into the caller's characters, which must outlive the result. Options are kept in the order
// given, and a lookup walks them all, so a repeated one yields its last value.
std::optional<std::string_view> ReadWords::option(std::string_view name) const {
  std::optional<std::string_view> value;
  for (const auto& [given_name, given_value] : given) {
    if (given_name == name) value = given_value;
  }
  return value;
}

ReadWords read_words(std::span<const std::string_view> words, std::span<const OptionRule> rules) {
  ReadWords read;
  bool options_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (options_ended || !word.starts_with("-") || word == "-") {
      read.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    if (word == "-h" || word == "--help") {
      read.help = true;
      continue;
    }
    // Without "=" find gives npos, so the name is the whole word; "--format=text" gives
    // "--format".
    const std::string_view name = word.substr(0, word.find('='));
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const OptionRule& r) { return r.name == name; });
    if (rule == rules.end()) {
      read.fault = "unknown option " + shown(word);
      return read;
    }
    const bool has_value = name.size() < word.size();
    if (rule->value_is.empty()) {
      if (has_value) {
        read.fault = std::string(name) + " takes no value";
        return read;
      }
      read.given.emplace_back(name, "");
    } else if (has_value) {
      read.given.emplace_back(name, word.substr(name.size() + 1));
    } else if (i + 1 < words.size()) {
      // The next word is the value whatever it looks like, even "--" or "-h"; ++i keeps it from
      // being read again.
      read.given.emplace_back(name, words[++i]);
    } else {
      read.fault = std::string(name) + " needs " + std::string(rule->value_is);
      return read;
    }
  }
  return read;
}

}  // namespace shelf
