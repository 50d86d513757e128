// The catalogue's texts: those of the compiled-in block and those made at run
// time read alike, as the characters they hold and no more.
#include "catalogue/text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "catalogue/catalogue.h"

namespace catalogue {
namespace {

// Compares Text objects with the characters they should hold, for texts from the compiled-in
// catalogue, literals, part of a string and empty ones. The first test checks content, size,
// equality and printing; the second checks that searching and cutting give what a string_view over
// the same characters gives.
TEST(Text, ReadsAsItsCharactersWhereverTheyAre) {
  const std::string held = "1 cup Sugar ........1 tblsp. Flour";
  const Recipe& first_cake = the_catalogue().category(5).recipe(1);
  struct Case {
    const char* what;
    Text text;
    std::string_view expected;
  };
  // The part of a longer text is 11 characters with more text straight after them, so code that
  // looked for a terminating zero would run on into the dots.
  const Case cases[] = {
      {"a heading", the_catalogue().category(5).heading, "RIDAR and FROSTING"},
      {"a title", first_cake.title, "FROZEN STRAWBERRY DELIGHT"},
      {"a line", first_cake.lines[0].text, "1 Cup Flour"},
      {"a literal", "  TOPPING  ", "  TOPPING  "},
      {"part of a longer text", Text(std::string_view(held).substr(0, 11)), "1 cup Sugar"},
      {"made empty", Text(), ""},
      {"an empty view", Text(std::string_view()), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::string_view(c.text), c.expected);
    EXPECT_TRUE(c.text == c.expected);
    // One added character must break equality, so a comparison of just the common start would fail
    // here.
    EXPECT_FALSE(c.text == std::string(c.expected) + ".");
    EXPECT_EQ(c.text.size(), c.expected.size());
    EXPECT_EQ(c.text.empty(), c.expected.empty());
    std::ostringstream printed;
    printed << c.text;
    EXPECT_EQ(printed.str(), c.expected);
  }
}

TEST(Text, SearchesAndCutsAsItsCharacters) {
  const Text line = the_catalogue().category(4).recipe(1).lines[1].text;
  const std::string_view same = line;
  // Keeps the fixed positions below in range; the furthest cut, substr(2, 5), ends after 7
  // characters.
  ASSERT_GT(line.size(), 10u);
  EXPECT_EQ(line.find(" ."), same.find(" ."));
  EXPECT_EQ(line.find(' ', 3), same.find(' ', 3));
  EXPECT_EQ(line.find_first_not_of(same[0]), same.find_first_not_of(same[0]));
  EXPECT_EQ(line.substr(2, 5), same.substr(2, 5));
  EXPECT_EQ(line[4], same[4]);
  EXPECT_TRUE(line.starts_with(same.substr(0, 6)));
  EXPECT_EQ(line.find("no such words"), Text::npos);
}

}  // namespace
}  // namespace catalogue
