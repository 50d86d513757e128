// The paper notice drawn into the screen model, and the answers that print or
// abort as the user types them.
#include "catalogue/paper_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_terminal.h"

namespace catalogue {
namespace {

// The title column counts from 1, so column 20 means 19 blanks before the title; the last number
// is already a count of blanks.
constexpr PaperNotice kSnacks = {"About To Print Snacks Recipes", 20,
                                 "Be Sure Printer Is Turned On With 5 Sheets Of Paper Ready.", 18};
constexpr PaperNotice kPies = {"About To Print Pies Recipes", 22,
                               "Be Sure Printer Is Turned On With 2 Sheets Of Paper Ready.", 17};

// The console is declared last because members are built in the order of declaration and its
// constructor takes the keyboard and the display. The handler passed to it fails the test if it is
// ever called.
class PaperNoticeTest : public ::testing::Test {
 protected:
  PaperNoticeTest() : console(keyboard, display, [] { FAIL(); }) {}
  std::string row(int r) { return console.screen().row_text(r); }
  // The answer and its Enter are typed before confirm_print runs, so they are waiting when it
  // reads.
  PaperAnswer answer_with(std::string_view typed, const PaperNotice& notice = kPies) {
    keyboard.type(typed);
    keyboard.type("\r");
    return confirm_print(console, notice);
  }
  kit::FakeKeyboard keyboard;
  kit::FakeDisplay display;
  kit::Console console;
};

TEST_F(PaperNoticeTest, TheNoticeStandsOnRowsFiveSevenAndTen) {
  struct Case {
    PaperNotice notice;
    std::size_t title_blanks;
    std::size_t prompt_blanks;
  };
  for (const Case& c : {Case{kSnacks, 19, 18}, Case{kPies, 21, 17}}) {
    // Leaves text for clear_screen to remove: in the second round it goes on row 11, where the
    // first round left the cursor, and that row must be empty again afterwards.
    console.put_line("what stood before");
    answer_with("p", c.notice);
    for (int r : {1, 2, 3, 4, 6, 8, 9, 11}) EXPECT_EQ(row(r), "") << "row " << r;
    EXPECT_EQ(row(5), std::string(c.title_blanks, ' ') + std::string(c.notice.title));
    EXPECT_EQ(row(7), "         " + std::string(c.notice.sheets));
    // The "? " is not part of the notice's prompt words; it is added when the console reads the
    // answer.
    EXPECT_EQ(row(10),
              std::string(c.prompt_blanks, ' ') + "Press <P> to Print or <A> to Abort ? p");
    EXPECT_EQ(console.screen().cursor_row(), 11);
    EXPECT_EQ(console.screen().cursor_column(), 1);
  }
}

// paper_answer compares exactly, so the blanks around "   a  " and the quotes of "\"A\"" must be
// gone when read_text returns. A blank inside quotes is kept, so "\"a \"" prints.
TEST_F(PaperNoticeTest, OnlyAOrLowerCaseAAborts) {
  const std::pair<const char*, PaperAnswer> cases[] = {
      {"A", PaperAnswer::abort},     {"a", PaperAnswer::abort},      {"   a  ", PaperAnswer::abort},
      {"\"A\"", PaperAnswer::abort}, {"P", PaperAnswer::print},      {"p", PaperAnswer::print},
      {"", PaperAnswer::print},      {"x", PaperAnswer::print},      {"Abort", PaperAnswer::print},
      {"AB", PaperAnswer::print},    {"\"a \"", PaperAnswer::print},
  };
  for (const auto& [typed, expected] : cases) {
    EXPECT_EQ(answer_with(typed), expected) << "[" << typed << "]";
  }
}

// The comma gets the first answer refused, and the second, already typed, is taken at the repeated
// prompt. The prompt returns with its 17 blanks within the same confirm_print call.
TEST_F(PaperNoticeTest, ARefusedAnswerIsAskedForAgainBelow) {
  keyboard.type("P,A\ra\r");
  EXPECT_EQ(confirm_print(console, kPies), PaperAnswer::abort);
  EXPECT_EQ(row(12), "Redo from start");
  EXPECT_EQ(row(13), std::string(17, ' ') + "Press <P> to Print or <A> to Abort ? a");
  EXPECT_EQ(console.screen().cursor_row(), 14);
}

}  // namespace
}  // namespace catalogue
