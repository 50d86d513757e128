// Each program's start and the hand-overs between them: the first write of
// every program opens with the suite's modes, and the whole suite walked
// through its hand-overs, each program in the same process, runs alone at
// every prompt, with no other process beside it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/console/display_modes.h"
#include "testing/processes.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::PtySession;
using namespace std::chrono_literals;

constexpr std::string_view kPrintPrompt = "Your Selection?";
constexpr std::string_view kAnswerPrompt = "Press <P> to Print or <A> to Abort ?";
constexpr std::string_view kCakeScreenEnd = "Press a key to continue...";

// The modes, and on a taller terminal the rows below the suite erased, go out
// once, before anything is drawn.
TEST(Starts, TheFirstWriteOpensWithTheSuitesModes) {
  for (const char* program : {"TORVEN.EXE", "RIDAR.EXE", "QUILLET.EXE", "QUILTOR.EXE"}) {
    for (const int rows : {25, 30}) {
      e2e::SessionOptions options;
      options.program = program;
      options.rows = rows;
      PtySession s(std::move(options));
      std::string opening(kit::kSuiteModes);
      if (rows > 25) opening += "\x1b[26;1H\x1b[J";
      EXPECT_TRUE(s.wait_for([&] { return s.output().size() > opening.size(); }));
      EXPECT_TRUE(s.wait_quiet(300ms));
      const std::string& output = s.output();
      EXPECT_EQ(output.substr(0, opening.size()), opening) << program << " on " << rows << " rows";
      EXPECT_EQ(output.find(kit::kSuiteModes, 1), std::string::npos) << program;
    }
  }
}

TEST(HandOvers, AtEveryPromptTheProgramRunsAlone) {
  e2e::SessionOptions options;
  options.env["OVENCRAFT_PRINTER"] = "paper.txt";
  PtySession s(options);
  const auto alone_at = [&](testing::AssertionResult at_the_prompt, std::string_view where) {
    ASSERT_TRUE(at_the_prompt) << where;
    EXPECT_EQ(e2e::children_of(s.pid()), std::set<pid_t>{}) << where;
  };
  const auto at_the_print_menu = [&] {
    return s.wait_for([&] { return s.row(20) == kPrintPrompt && s.row(5).empty(); },
                      e2e::kDefaultWait, "the print menu");
  };
  alone_at(s.wait_for_text(21, kTitlePrompt), "TORVEN's title screen");
  e2e::enter(s, "5");
  alone_at(s.wait_for_text(22, kMenuPrompt), "RIDAR's cake menu");
  e2e::enter(s, "1");
  alone_at(s.wait_for_screen_contains(kCakeScreenEnd), "a cake screen");
  s.type("k");
  ASSERT_TRUE(s.wait_for_text(22, kMenuPrompt));
  e2e::enter(s, "33");
  alone_at(s.wait_for_text(21, kTitlePrompt), "TORVEN's title screen again");
  e2e::enter(s, "7");
  alone_at(at_the_print_menu(), "QUILLET's print menu");
  e2e::enter(s, "4");
  alone_at(s.wait_for_screen_contains(kAnswerPrompt), "QUILLET's paper notice");
  e2e::enter(s, "P");
  alone_at(at_the_print_menu(), "QUILLET's print menu after printing");
  e2e::enter(s, "5");
  alone_at(s.wait_for_screen_contains(kAnswerPrompt), "QUILTOR's paper notice");
  e2e::enter(s, "P");
  alone_at(at_the_print_menu(), "QUILLET's print menu after QUILTOR printed");
  e2e::enter(s, "7");
  alone_at(s.wait_for_text(21, kTitlePrompt), "TORVEN's title screen at the end");
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

}  // namespace
