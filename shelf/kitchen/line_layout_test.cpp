// Laying a line out again after a rewrite: flowing text follows the rewrite,
// a second column and a dot leader's item keep their columns, a column grown
// into is cut onto the next line at the same column, and a line past 76
// characters is wrapped at a blank.
#include "shelf/kitchen/line_layout.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

// Rewrites `from` (found in the text) to `to`.
Rewrite rewrite(std::string_view text, std::string_view from, std::string to) {
  // The first match is taken, so a `from` that occurs twice in the text can only name the earlier
  // place.
  return {text.find(from), from.size(), std::move(to)};
}

TEST(LineLayout, TheColumnsStayWhereTheBookSetThem) {
  struct Case {
    std::string_view text;
    // Listed from left to right, because laid_out aborts on a rewrite that starts before the end
    // of the one before it.
    std::vector<std::pair<std::string_view, std::string>> rewrites;
    std::vector<std::string> lines;
  };
  const std::string two = "1 Egg                            1 tesp. Vanilla";
  // One more letter before the leader costs one dot, which keeps the item at its column. Once the
  // text reaches that column, the item goes to a line of its own behind blanks, with no dots.
  const std::string dots = "1 cup Sugar ........................1 tblsp. Flour";
  // Two blanks must remain before a column. "1 1/2 cups Shortening" has 21 characters and the
  // sugar stands at index 20, so the line is cut there. A single blank is no gap, so "ADD 3 Eggs
  // and beat" simply flows on. In the last case the note grows by seven characters and passes 76,
  // and its rest goes on under the note, not at the left edge.
  const Case cases[] = {
      {two, {}, {two}},
      {two, {{"1 Egg", "1 Egg"}, {"1 tesp. Vanilla", "1 tesp. Vanilla"}}, {two}},
      {two,
       {{"1 Egg", "2 Eggs (1 1/2)"}, {"1 tesp. Vanilla", "1 1/2 tesp. Vanilla"}},
       {"2 Eggs (1 1/2)                   1 1/2 tesp. Vanilla"}},
      {"1/2 cup Shortening  1/2 cup Sugar",
       {{"1/2 cup Shortening", "1 1/2 cups Shortening"}},
       {"1 1/2 cups Shortening", "                    1/2 cup Sugar"}},
      {dots,
       {{"1 cup Sugar", "2 cups Sugar"}},
       {"2 cups Sugar .......................1 tblsp. Flour"}},
      {dots,
       {{"1 cup Sugar", "1 1/2 cups Sugar and more and more and more"}},
       {"1 1/2 cups Sugar and more and more and more",
        "                                    1 tblsp. Flour"}},
      {"ADD 3 Eggs and beat 2 min. more.",
       {{"3 Eggs", "2 Eggs (1 1/2)"}},
       {"ADD 2 Eggs (1 1/2) and beat 2 min. more."}},
      {"4 Eggs,one at a time             2 tesp. Vanilla",
       {{"4 Eggs", "2 Eggs"}, {"2 tesp. Vanilla", "1 tesp. Vanilla"}},
       {"2 Eggs,one at a time             1 tesp. Vanilla"}},
      {"Cream together ", {{"Cream", "Cream"}}, {"Cream together "}},
      {"Slice 1 qt. Strawberries,sprinkle with 1/2 Cup Sugar,let stand 30 min. Then chill.",
       {{"1/2 Cup Sugar", "1 1/2 Cups Sugar"}},
       {"Slice 1 qt. Strawberries,sprinkle with 1 1/2 Cups Sugar,let stand 30 min.",
        "Then chill."}},
      {"2 Eggs                             A long note that runs to the line's end",
       {{"2 Eggs", "2 Eggs (1 1/2)"}},
       {"2 Eggs (1 1/2)                     A long note that runs to the line's end"}},
      {"2 Eggs                             A long note that runs to the line's end",
       {{"A long", "A much longer"}},
       {"2 Eggs                             A much longer note that runs to the",
        "                                   line's end"}},
  };
  for (const Case& c : cases) {
    std::vector<Rewrite> rewrites;
    for (const auto& [from, to] : c.rewrites) rewrites.push_back(rewrite(c.text, from, to));
    EXPECT_EQ(laid_out(c.text, 1, rewrites), c.lines) << c.text;
  }
}

// At column 29 the line has 76 - 28 = 48 characters of room. The rewritten text has 51, so it is
// cut at the blank before "stirred"; at column 1 it fits whole. The second line carries no blanks
// for the column, since each line returned is itself to stand at column 29.
TEST(LineLayout, ALineAtAColumnOfItsOwnHasLessRoom) {
  const std::string text = "1 Cup Sugar mixed with 1 tblsp. Flour, stirred";
  const std::vector<Rewrite> rewrites = {rewrite(text, "1 Cup Sugar", "1 1/2 Cups Sugar")};
  EXPECT_EQ(laid_out(text, 29, rewrites),
            (std::vector<std::string>{"1 1/2 Cups Sugar mixed with 1 tblsp. Flour,", "stirred"}));
  EXPECT_EQ(laid_out(text, 1, rewrites),
            std::vector<std::string>{"1 1/2 Cups Sugar mixed with 1 tblsp. Flour, stirred"});
}

}  // namespace
}  // namespace shelf
