// TORVEN's category menus and recipe screens on a real pseudo-terminal.
#include <gtest/gtest.h>

#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::PtySession;
namespace keys = e2e::keys;

// TORVEN started, with one category menu open.
struct Menu {
  // Each wait holds the next step back until the program is ready: the title prompt before the
  // category number is typed, the menu prompt before a test reads the rows. The checks are EXPECT
  // because a constructor cannot use ASSERT, so a test body still runs after a failed wait.
  explicit Menu(int category, int prompt_row) : session(e2e::SessionOptions{}) {
    EXPECT_TRUE(session.wait_for_text(21, kTitlePrompt));
    enter(std::to_string(category));
    EXPECT_TRUE(session.wait_for_text(prompt_row, kMenuPrompt));
  }
  void enter(std::string_view typed) { e2e::enter(session, typed); }
  PtySession session;
};

// The rows follow from the number of entries. Category 2 has its first entry on row 4 and its
// ninth, the return entry, on row 12; an empty row 13 follows and the prompt stands on row 14.
TEST(TorvenMenus, HeadingsEntriesAndPromptRows) {
  struct Case {
    int category;
    int prompt_row;
    const char* heading_row;
    int first_entry_row;
    const char* first_entry;
    const char* return_entry;
  };
  const Case cases[] = {
      {1, 24, "                                  SNACKS", 3, " 1) CHERRY BLINKS",
       "20) Return To Main Menu"},
      {2, 14, "                               FUDGE and CANDY", 4, " 1) MEROS FUDGE",
       " 9) Return To Main Menu"},
      {3, 15, "                             MUFFINS and BISCUITS", 4, " 1) BRAN MUFFINS",
       "10) Return To Main Menu"},
      {4, 24, "                                   COOKIES", 3, " 1) FILLED COOKIES",
       "20) Return To Main Menu"},
      {6, 11, "                                    PIES", 4, " 1) FRUIT PIES",
       " 6) Return To Main Menu"},
  };
  for (const Case& c : cases) {
    Menu m(c.category, c.prompt_row);
    auto& s = m.session;
    EXPECT_EQ(s.row(1), c.heading_row);
    // The underline is as long as the heading, inner blanks included: "FUDGE and CANDY" needs 15
    // asterisks.
    const std::string heading = std::string(c.heading_row).substr(s.row(1).find_first_not_of(' '));
    EXPECT_EQ(s.row(2),
              std::string(s.row(1).find_first_not_of(' '), ' ') + std::string(heading.size(), '*'));
    // Where the entries begin on row 3 there is no empty row to check, and row 3 is compared with
    // the first entry below.
    if (c.first_entry_row == 4) {
      EXPECT_EQ(s.row(3), "");
    }
    EXPECT_EQ(s.row(c.first_entry_row), c.first_entry);
    EXPECT_EQ(s.row(c.prompt_row - 2), c.return_entry);
    EXPECT_EQ(s.row(c.prompt_row - 1), "");
  }
}

// The title and the number of asterisks are given separately because neither can be derived from
// the menu: a screen's title may differ from its entry, and the underline from the title's length.
TEST(TorvenMenus, RecipeScreens) {
  struct Case {
    int category;
    int prompt_row;
    const char* selection;
    int title_column;
    const char* title;
    int asterisks;
  };
  // In category 6 the return entry is 6, so 5.5 is within range; it opens recipe 1, neither recipe
  // 5 nor the way back.
  const Case cases[] = {
      {1, 24, "19", 35, "DATE BARS", 9},
      {1, 24, "2.5", 34, "CHERRY BLINKS", 13},  // a fraction shows the first recipe
      {1, 24, "5", 35, "PAN TARTES", 10},       // listed as PAN TARTS
      {1, 24, "9", 34, "APPLE CRUNCH", 13},     // one asterisk more than letters
      {3, 15, "6", 33, "OLU'S SURPRISE", 14},
      {6, 11, "5", 30, "ODRA'S STRAWBERRY PIE", 21},
      {6, 11, "5.5", 35, "FRUIT PIES", 10},
  };
  for (const Case& c : cases) {
    Menu m(c.category, c.prompt_row);
    auto& s = m.session;
    m.enter(c.selection);
    ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue...")) << c.title;
    EXPECT_EQ(s.row(1), std::string(c.title_column - 1, ' ') + c.title);
    EXPECT_EQ(s.row(2), std::string(c.title_column - 1, ' ') + std::string(c.asterisks, '*'));
    s.type(keys::F1);  // any key, an extended one too, returns to the same menu
    // The prompt on its first row again shows that the menu was drawn from the top, not below the
    // recipe.
    EXPECT_TRUE(s.wait_for_text(c.prompt_row, kMenuPrompt)) << c.title;
  }
}

// The heading still on row 1 and the cursor on row 24 show that the longest layout checked here
// fits without scrolling.
TEST(TorvenMenus, FilledCookiesFillsRowsOneToTwentyThree) {
  Menu m(4, 24);
  auto& s = m.session;
  m.enter("1");
  ASSERT_TRUE(s.wait_for_text(23, "Press a key to continue..."));
  EXPECT_EQ(s.row(1), std::string(32, ' ') + "FILLED COOKIES");
  EXPECT_NE(s.row(3), "");
  EXPECT_NE(s.row(21), "");
  EXPECT_EQ(s.row(22), "");
  EXPECT_EQ(s.cursor().row, 24);
  EXPECT_TRUE(s.screen_contains("Filling (make it first and let it cool)"));
}

TEST(TorvenMenus, FirstLinesOfRecipeScreens) {
  Menu m(1, 24);
  auto& s = m.session;
  m.enter("2");  // SNICKER DOODLES: an empty row 3
  ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue..."));
  EXPECT_EQ(s.row(3), "");
  EXPECT_NE(s.row(4), "");
  s.type(" ");
  // Without this wait, the continue prompt left from the first recipe could satisfy the next wait
  // before the second recipe is drawn.
  ASSERT_TRUE(s.wait_for_text(24, kMenuPrompt));
  m.enter("1");  // CHERRY BLINKS: text on row 3
  ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue..."));
  EXPECT_NE(s.row(3), "");
}

// The entries run from 1 to 9, so 10 and 0 are the nearest whole numbers outside them. Each
// refusal beeps once and moves the prompt down one row, from 14 to 15 and then 16.
TEST(TorvenMenus, RefusalsAskAgainOnTheNextRow) {
  Menu m(2, 14);
  auto& s = m.session;
  m.enter("10");
  ASSERT_TRUE(s.wait_for_text(15, kMenuPrompt));
  EXPECT_EQ(s.bell_count(), 1);
  EXPECT_EQ(s.row(14), std::string(kMenuPrompt) + " 10");
  m.enter("0");
  ASSERT_TRUE(s.wait_for_text(16, kMenuPrompt));
  EXPECT_EQ(s.bell_count(), 2);
  m.enter("9");  // the return entry: the title screen anew
  EXPECT_TRUE(s.wait_for_text(21, kTitlePrompt));
  EXPECT_EQ(s.row(4), "                              OVENCRAFTWORKS");
}

TEST(TorvenMenus, SnacksScrollsFromRowTwentyFour) {
  Menu m(1, 24);
  auto& s = m.session;
  m.enter("21");
  // The bell is awaited first because row 24 shows the prompt even before the entry is refused, so
  // the text alone would prove nothing.
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 1; }));
  ASSERT_TRUE(s.wait_for_text(24, kMenuPrompt));
  // The refusal scrolls the screen by one row: the answered prompt moves from 24 to 23, and the
  // asterisks from 2 to 1.
  EXPECT_EQ(s.row(23), std::string(kMenuPrompt) + " 21");
  EXPECT_EQ(s.row(1), "                                  ******");  // the heading left the screen
  m.enter("20");
  EXPECT_TRUE(s.wait_for_text(21, kTitlePrompt));
}

TEST(TorvenMenus, AKeyTypedAheadEndsTheRecipeScreenAtOnce) {
  Menu m(6, 11);
  auto& s = m.session;
  s.type("1\rx");  // the x is waiting when the recipe screen appears
  // The whole output is searched, not the screen, because the waiting x may end the recipe screen
  // before a look at the screen could catch it.
  ASSERT_TRUE(s.wait_for(
      [&] { return s.output().find("Press a key to continue...") != std::string::npos; }));
  EXPECT_TRUE(s.wait_for_text(11, kMenuPrompt));
  // A quiet spell gives a stray x time to show up before row 12 is checked for being empty.
  EXPECT_TRUE(s.wait_quiet(std::chrono::milliseconds(100)));
  EXPECT_EQ(s.row(12), "");  // the x was taken by the recipe screen, not typed at the menu
}

}  // namespace
