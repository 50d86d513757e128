// The paper chosen from what is asked, the variable, the locale and the file.
#include "typeset/paper.h"

#include <gtest/gtest.h>

namespace typeset {
namespace {

TEST(Paper, EachSourceInTurnThenA4) {
  const auto letter = paper_named("letter");
  const struct {
    PaperSources sources;
    const char* paper;
  } cases[] = {
      {{}, "a4"},
      {{"Letter", "a4", {}, {}}, "letter"},
      {{{}, "letter", paper_named("a4"), {}}, "letter"},
      {{{}, "legal", letter, "a4\n"}, "letter"},  // a name it has no paper for is passed over
      {{{}, {}, {}, "# the system's paper\n\nletter\n"}, "letter"},
      {{{}, {}, {}, "tabloid\n"}, "a4"},
  };
  for (const auto& c : cases) EXPECT_EQ(chosen_paper(c.sources).name, c.paper);
  EXPECT_EQ(paper_of_size(279, 216)->name, "letter");
  EXPECT_EQ(paper_of_size(297, 210)->name, "a4");
  EXPECT_FALSE(paper_of_size(356, 216));
  EXPECT_EQ(paper_named("A4")->width, 595.276);
}

}  // namespace
}  // namespace typeset
