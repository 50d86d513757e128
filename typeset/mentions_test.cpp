// A recipe's title in capitals in another's text.
#include "typeset/mentions.h"

#include <gtest/gtest.h>

namespace typeset {
namespace {

// BROWNIES is also the end of a longer title, and PIE has three letters, one below the least
// length that mentions() looks for.
const std::vector<std::string> kTitles = {"FRUIT PIES", "CHOCOLATE FROSTING", "BROWNIES",
                                          "CHEWEY FUDGE BROWNIES", "PIE"};

TEST(Mentions, TitlesInCapitalsAsWholeWordsTheLongestFirst) {
  const std::string text =
      "Frost with CHOCOLATE FROSTING. Use the PASTRY of FRUIT PIES, not CHEWEY FUDGE BROWNIES "
      "nor BROWNIESX nor chocolate frosting nor a PIE.";
  // BROWNIESX fails as a whole word, the lower-case words fail the exact comparison, and PIE is
  // too short, so three mentions remain.
  const std::vector<Mention> found = mentions(text, kTitles);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(text.substr(found[0].begin, found[0].end - found[0].begin), "CHOCOLATE FROSTING");
  EXPECT_EQ(found[0].title, 1u);
  EXPECT_EQ(found[1].title, 0u);
  EXPECT_EQ(found[2].title, 3u);  // not BROWNIES inside it
}

}  // namespace
}  // namespace typeset
