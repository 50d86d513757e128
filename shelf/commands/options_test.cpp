// A command's words: options anywhere, values after "=" or as the next word,
// "--" ending the options, -h and --help for every command, and the refusals.
#include "shelf/commands/options.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

// Runs read_words over tables of word lists against two rules, an option that takes a value and a
// flag. The first test expects an empty fault and compares the operands, both options and help;
// the second compares only the fault's text. Each failed check prints the words of its row, so
// that the row can be found.
constexpr OptionRule kRules[] = {{"--format", "jsonld or text"}, {"--ingredients", ""}};

std::string joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view word : words) text += " " + std::string(word);
  return text;
}

TEST(Options, ReadAsTheShellsToolsReadTheirs) {
  struct Case {
    std::vector<std::string_view> words;
    std::vector<std::string_view> operands;
    // Nothing means that the option was not given; "" is a value given empty, as by "--format=".
    std::optional<std::string_view> format;  // the value --format ends with
    bool ingredients;
    bool help;
  };
  // In the row "--format", "--", "x" the "--" is used up as the value, so it does not end the
  // options; in "--", "--help" it does, and help stays false.
  const Case cases[] = {
      {{"cakes"}, {"cakes"}, {}, false, false},
      {{"--format=text", "cakes"}, {"cakes"}, "text", false, false},
      {{"cakes", "--format", "text"}, {"cakes"}, "text", false, false},
      {{"--format=text", "--format=jsonld"}, {}, "jsonld", false, false},
      {{"--format="}, {}, "", false, false},
      {{"carrot", "--ingredients", "cake"}, {"carrot", "cake"}, {}, true, false},
      {{"--", "--ingredients", "-x", "--"}, {"--ingredients", "-x", "--"}, {}, false, false},
      {{"--format", "--", "x"}, {"x"}, "--", false, false},
      {{"-", "x"}, {"-", "x"}, {}, false, false},
      {{"cakes", "-h"}, {"cakes"}, {}, false, true},
      {{"--help", "--format=text"}, {}, "text", false, true},
      {{"--", "--help"}, {"--help"}, {}, false, false},
  };
  for (const Case& c : cases) {
    const ReadWords read = read_words(c.words, kRules);
    EXPECT_EQ(read.fault, "") << joined(c.words);
    EXPECT_EQ(read.operands, c.operands) << joined(c.words);
    EXPECT_EQ(read.option("--format"), c.format) << joined(c.words);
    EXPECT_EQ(read.option("--ingredients").has_value(), c.ingredients) << joined(c.words);
    EXPECT_EQ(read.help, c.help) << joined(c.words);
  }
}

TEST(Options, TheRefusalNamesTheWord) {
  struct Case {
    std::vector<std::string_view> words;
    std::string fault;
  };
  // An unknown option is quoted with its "=text" and all, the other refusals name the option
  // alone. The last row holds an escape character, which must come out as ^[ rather than reach the
  // terminal.
  const Case cases[] = {
      {{"-x", "cakes"}, "unknown option '-x'"},
      {{"--form=text"}, "unknown option '--form=text'"},
      {{"--ingredients=yes"}, "--ingredients takes no value"},
      {{"cakes", "--format"}, "--format needs jsonld or text"},
      {{"--\x1b[2J"}, "unknown option '--^[[2J'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read_words(c.words, kRules).fault, c.fault) << joined(c.words);
}

}  // namespace
}  // namespace shelf
