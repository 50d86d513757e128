// Runs onto pages: whole where they fit, broken between pieces where not.
#include "typeset/flow.h"

#include <gtest/gtest.h>

namespace typeset {
namespace {

Run run_of(std::vector<double> heights, bool new_page = false) {
  Run run;
  for (double height : heights) run.pieces.push_back({height, 10, false});
  run.new_page = new_page;
  run.continuation = {20, 0, true};
  return run;
}

TEST(Flow, ARunThatFitsStaysWholeOnTheNextPageIfNeeded) {
  const Flow made = flow({run_of({30, 30}), run_of({30, 30}), run_of({20})}, 100);
  ASSERT_EQ(made.placed.size(), 5u);
  EXPECT_EQ(made.placed[1].y, 40);
  // The second run (70 high with its space) does not fit under the first: it moves whole.
  EXPECT_EQ(made.placed[2].page, 1);
  EXPECT_EQ(made.placed[2].y, 0);
  EXPECT_EQ(made.placed[4].page, 1);
  EXPECT_EQ(made.pages, 2);
}

TEST(Flow, ACategoryOpensANewPage) {
  const Flow made = flow({run_of({10}), run_of({10}, true)}, 100);
  EXPECT_EQ(made.placed[1].page, 1);
}

TEST(Flow, ARunTallerThanAPageBreaksBetweenPiecesWithItsContinuation) {
  typeset::Run tall = run_of({60, 40, 40, 40});
  tall.pieces[1].keep_with_next = true;  // a section's name stays with its first step
  const Flow made = flow({run_of({10}), tall}, 150);
  // Page 0: the short run; 1: piece 0, as 1 cannot end a page; 2: 1 and 2; 3: 3.
  std::vector<std::pair<std::size_t, int>> where;
  for (const Placed& placed : made.placed) where.emplace_back(placed.piece, placed.page);
  const std::vector<std::pair<std::size_t, int>> expected = {
      {0, 0}, {0, 1}, {kContinuation, 2}, {1, 2}, {2, 2}, {kContinuation, 3}, {3, 3}};
  EXPECT_EQ(where, expected);
  EXPECT_EQ(made.pages, 4);
}

TEST(Flow, ARunNotKeptWholeGoesOnFromWhereThePageStands) {
  typeset::Run entries = run_of({20, 20, 20});
  entries.keep_whole = false;
  const Flow made = flow({run_of({50}), entries}, 100);
  EXPECT_EQ(made.placed[1].page, 0);
  EXPECT_EQ(made.placed[1].y, 60);
  EXPECT_EQ(made.placed[2].piece, kContinuation);
  EXPECT_EQ(made.placed[2].page, 1);
  EXPECT_EQ(made.placed[3].piece, 1u);
}

}  // namespace
}  // namespace typeset
