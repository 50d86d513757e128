// A command's words read as the shell's tools read theirs: options are the
// words that begin with "-" (a lone "-" is not one), anywhere among the
// other words; "--" ends the options, so every word after it is taken as it
// is ("show -- -x" names a recipe "-x"). An option with a value takes it after
// "=" ("--format=text") or as the next word ("--format text"); a later one
// wins. "-h" and "--help" are every command's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shelf {

struct OptionRule {
  std::string_view name;      // "--format"
  std::string_view value_is;  // what its value is ("jsonld or text"); empty for a flag
};

struct ReadWords {
  std::vector<std::string_view> operands;  // the words that are not options, in order
  bool help = false;                       // "-h" or "--help" was given
  std::string fault;                       // the refusal, empty when the words are sound
  std::vector<std::pair<std::string_view, std::string_view>> given;  // options: name, value

  // The last value given to the option ("" for a flag), or nothing when it was not given.
  std::optional<std::string_view> option(std::string_view name) const;
};

ReadWords read_words(std::span<const std::string_view> words, std::span<const OptionRule> rules);

}  // namespace shelf
