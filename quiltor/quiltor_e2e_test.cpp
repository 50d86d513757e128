// QUILTOR on a real pseudo-terminal: the cake paper notice, the answers that
// print and those that abort, the cake printout byte for byte, the printing
// line, a printer failure, and the hand-over back to QUILLET after printing and
// after an abort.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "testing/printout_test_support.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using catalogue::testing::file_bytes;
using catalogue::testing::PipePrinter;
using catalogue::testing::printout_bytes;
using e2e::PtySession;
using e2e::SessionOptions;
using namespace std::chrono_literals;

constexpr int kCakes = 5;
constexpr std::string_view kPaperFile = "paper.txt";
// Rows are compared without their trailing blanks, so the blank after the question mark is left
// out here. The notice test checks it on the untrimmed row.
const std::string kPromptRow = std::string(17, ' ') + "Press <P> to Print or <A> to Abort ?";
const std::string kLoadingMenu = std::string(29, ' ') + "Loading Menu";
const std::string kPrintingLine = std::string(19, ' ') + "Printing Cake Recipes";

// A relative printer path lands in the session's run folder, which is where `paper()` looks. Tests
// that print elsewhere must read that place themselves.
SessionOptions quiltor_options(std::string printer = std::string(kPaperFile)) {
  SessionOptions options;
  options.program = "QUILTOR.EXE";
  options.env["OVENCRAFT_PRINTER"] = std::move(printer);
  return options;
}

// QUILTOR started and waiting at its answer prompt.
struct Quiltor {
  // A constructor cannot hold gtest's ASSERT macros, which return from the function, so a notice
  // that fails to appear is recorded and the test goes on.
  explicit Quiltor(SessionOptions options = quiltor_options()) : session(std::move(options)) {
    EXPECT_TRUE(at_the_notice());
  }
  void enter(std::string_view typed) { e2e::enter(session, typed); }
  testing::AssertionResult at_the_notice() { return session.wait_for_text(10, kPromptRow); }
  // Row 5 must be empty as well, because the cake notice and the printing line both stand there;
  // this tells a freshly drawn menu from QUILTOR's own screens.
  bool shows_quillets_menu() const {
    return session.row(20) == "Your Selection?" && session.row(5).empty();
  }
  testing::AssertionResult at_quillets_menu() {
    return session.wait_for([&] { return shows_quillets_menu(); }, e2e::kDefaultWait,
                            "QUILLET's print menu");
  }
  std::string paper() const { return file_bytes(session.run_dir() / kPaperFile); }
  PtySession session;
};

// With QUILLET missing the hand-over stops at the fatal error screen, so what QUILTOR left on the
// terminal can be read before a menu clears it.
SessionOptions without_quillet(SessionOptions options = quiltor_options()) {
  options.leave_out = {"QUILLET.EXE"};
  return options;
}

// The fatal error screen of a missing QUILLET from `row` on, and the end after a key.
void expect_quillet_not_found(PtySession& s, int row) {
  // The module name is followed by two blanks, and the address may be any two groups of four
  // hexadecimal digits.
  const std::regex fatal_line(
      "File not found in module QUILTOR  at address [0-9A-F]{4}:[0-9A-F]{4}");
  EXPECT_TRUE(std::regex_match(s.row(row), fatal_line)) << s.screen_dump();
  EXPECT_EQ(s.row(row + 1), "");
  EXPECT_EQ(s.row(row + 2), "Hit any key to return to system");
  // The key is held back until the screen has been quiet for half a second, so that it comes after
  // the error screen's pause.
  EXPECT_TRUE(s.wait_quiet(500ms));
  s.type("k");
  EXPECT_TRUE(s.exited_with(0));
}

TEST(QuiltorNotice, TheCakeNoticeAndItsPrompt) {
  Quiltor q;
  auto& s = q.session;
  for (int r : {1, 2, 3, 4, 6, 8, 9, 11}) EXPECT_EQ(s.row(r), "") << "row " << r;
  EXPECT_EQ(s.row(5), std::string(21, ' ') + "About To Print Cake Recipes");
  EXPECT_EQ(s.row(7),
            std::string(9, ' ') + "Be Sure Printer Is Turned On With 8 Sheets Of Paper Ready.");
  // The prompt ends at column 53 (17 blanks and 36 characters) and its blank at 54, so the cursor
  // waits in column 55.
  EXPECT_EQ(s.row_untrimmed(10).substr(0, 54), kPromptRow + " ");
  EXPECT_EQ(s.cursor(), (e2e::CursorPos{10, 55}));
}

TEST(QuiltorAbort, TheNoticeStaysAndLoadingMenuFollowsBelowTheAnswer) {
  struct Case {
    std::vector<const char*> answers;
    // The row where "Loading Menu" is expected, two below the accepted answer. An answer on row 10
    // gives 12; the refused "P,A" moves the prompt down to row 13, which gives 15.
    int loading_row;
  };
  const Case cases[] = {
      {{"a"}, 12},
      {{"  A  "}, 12},
      {{"P,A", "a"}, 15},  // refused first: "Redo from start" and the prompt again
  };
  for (const Case& c : cases) {
    Quiltor q(without_quillet());
    auto& s = q.session;
    for (const char* answer : c.answers) q.enter(answer);
    // This is the last line the program writes before it waits for a key, so the rows above are
    // complete once it shows.
    ASSERT_TRUE(s.wait_for_screen_contains("Hit any key to return to system"));
    EXPECT_EQ(s.row(5), std::string(21, ' ') + "About To Print Cake Recipes");
    // The row holds the prompt, one blank and the last answer as typed. For "  A  " the two
    // leading blanks stay and the two trailing ones must go.
    std::string answer_row = kPromptRow + " " + c.answers.back();
    answer_row.erase(answer_row.find_last_not_of(' ') +
                     1);  // rows are read without trailing blanks
    EXPECT_EQ(s.row(c.loading_row - 2), answer_row);
    EXPECT_EQ(s.row(c.loading_row - 1), "");
    EXPECT_EQ(s.row(c.loading_row), kLoadingMenu);
    EXPECT_TRUE(s.cell(c.loading_row, 30).blink);
    EXPECT_EQ(s.row(c.loading_row + 1), "");
    expect_quillet_not_found(s, c.loading_row + 2);
    EXPECT_FALSE(std::filesystem::exists(s.run_dir() / kPaperFile));  // never even opened
  }
}

TEST(QuiltorAbort, QuilletsMenuFollows) {
  Quiltor q;
  q.enter("a");
  ASSERT_TRUE(q.at_quillets_menu());
  EXPECT_FALSE(std::filesystem::exists(q.session.run_dir() / kPaperFile));
}

// Each round is a full circle: QUILTOR prints, QUILLET's menu appears, and entry 5 brings the
// notice back for the next answer. Printouts are appended to the same file, so the expected text
// grows by one set of cakes per round; an empty answer prints too.
TEST(QuiltorPrint, EveryAnswerButAPrintsAllTheCakesAndQuilletFollows) {
  Quiltor q;
  const std::string cakes = printout_bytes(kCakes);
  std::string expected;
  for (const char* answer : {"P", "p", "X", "AB", ""}) {
    ASSERT_TRUE(q.at_the_notice()) << answer;
    q.enter(answer);
    // Printing ends before the hand-over, so the file is complete once QUILLET's menu stands.
    ASSERT_TRUE(q.at_quillets_menu()) << answer;
    expected += cakes;
    ASSERT_EQ(q.paper(), expected) << answer;
    q.enter("5");  // QUILLET's cake entry starts QUILTOR again
  }
}

TEST(QuiltorPrint, AfterPrintingLoadingMenuStandsOnRowTwo) {
  Quiltor q(without_quillet());
  auto& s = q.session;
  q.enter("P");
  ASSERT_TRUE(s.wait_for_screen_contains("Hit any key to return to system"));
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), kLoadingMenu);
  EXPECT_TRUE(s.cell(2, 30).blink);
  EXPECT_EQ(s.row(3), "");
  // The error text starts two rows below "Loading Menu", as it does after an abort, only higher up
  // because the screen was cleared.
  expect_quillet_not_found(s, 4);
  EXPECT_EQ(q.paper(), printout_bytes(kCakes));
}

TEST(QuiltorPrint, ThePrintingLineStandsAloneWhileThePrinterIsNotReady) {
  PipePrinter pipe;
  SessionOptions options = quiltor_options(pipe.path().string());
  // The long timeout keeps the run waiting for a reader while the rows are checked, instead of
  // ending in a printer failure.
  options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "20";
  Quiltor q(options);
  auto& s = q.session;
  q.enter("p");
  ASSERT_TRUE(s.wait_for_text(5, kPrintingLine));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.row(r), r == 5 ? kPrintingLine : "") << "row " << r;
  ASSERT_TRUE(pipe.open_reader());
  // The pipe has to be drained on each check: a full pipe would hold up the printing, and the menu
  // waited for here would not come.
  ASSERT_TRUE(s.wait_for([&] {
    pipe.read_waiting();
    return q.shows_quillets_menu();
  }));
  EXPECT_EQ(pipe.read_waiting(), printout_bytes(kCakes));
}

TEST(QuiltorPrint, APrinterOutOfPaperEndsTheSuite) {
  // Writing to `/dev/full` fails as a full disk does, which the program reports as paper run out.
  // QUILLET is present in this session, yet the suite ends here without a hand-over.
  Quiltor q(quiltor_options("/dev/full"));
  auto& s = q.session;
  q.enter("P");
  ASSERT_TRUE(s.wait_for_text(9, "Hit any key to return to system"));
  EXPECT_EQ(s.row(5), kPrintingLine);
  EXPECT_EQ(s.row(6), "");
  const std::regex fatal_line("Out of paper in module QUILTOR  at address [0-9A-F]{4}:[0-9A-F]{4}");
  EXPECT_TRUE(std::regex_match(s.row(7), fatal_line)) << s.screen_dump();
  EXPECT_EQ(s.row(8), "");
  EXPECT_TRUE(s.wait_quiet(500ms));
  s.type("k");
  EXPECT_TRUE(s.exited_with(0));
}

}  // namespace
