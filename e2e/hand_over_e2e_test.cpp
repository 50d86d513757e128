// Each program's start and the hand-overs between them: the first write of
// every program opens with the suite's modes; the whole suite walked through
// its hand-overs, each program in the same process, runs alone at every
// prompt, with no other process beside it; and a signal ignored when the
// suite starts stays ignored in every program, and no other.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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

testing::AssertionResult at_the_print_menu(PtySession& s) {
  return s.wait_for([&] { return s.row(20) == kPrintPrompt && s.row(5).empty(); },
                    e2e::kDefaultWait, "the print menu");
}

TEST(HandOvers, AtEveryPromptTheProgramRunsAlone) {
  e2e::SessionOptions options;
  options.env["OVENCRAFT_PRINTER"] = "paper.txt";
  PtySession s(options);
  const auto alone_at = [&](const testing::AssertionResult& at_the_prompt, std::string_view where) {
    ASSERT_TRUE(at_the_prompt) << where;
    EXPECT_EQ(e2e::children_of(s.pid()), std::set<pid_t>{}) << where;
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
  alone_at(at_the_print_menu(s), "QUILLET's print menu");
  e2e::enter(s, "4");
  alone_at(s.wait_for_screen_contains(kAnswerPrompt), "QUILLET's paper notice");
  e2e::enter(s, "P");
  alone_at(at_the_print_menu(s), "QUILLET's print menu after printing");
  e2e::enter(s, "5");
  alone_at(s.wait_for_screen_contains(kAnswerPrompt), "QUILTOR's paper notice");
  e2e::enter(s, "P");
  alone_at(at_the_print_menu(s), "QUILLET's print menu after QUILTOR printed");
  e2e::enter(s, "7");
  alone_at(s.wait_for_text(21, kTitlePrompt), "TORVEN's title screen at the end");
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

// Starts TORVEN with the signal named by its argument ignored, as nohup or a
// parent that ignores SIGPIPE would.
constexpr std::string_view kIgnoringStarter =
    "#!/bin/sh\n"
    "if [ -n \"$1\" ]; then trap '' \"$1\"; fi\n"
    "exec ./TORVEN.EXE\n";

TEST(HandOvers, ASignalIgnoredAtTheStartStaysIgnoredAndNoOther) {
  struct Case {
    int signal_number;
    const char* name;
    bool ignored_at_start;
  };
  const Case cases[] = {
      {SIGPIPE, "PIPE", true},  {SIGXFSZ, "XFSZ", true},  {SIGHUP, "HUP", true},
      {SIGPIPE, "PIPE", false}, {SIGXFSZ, "XFSZ", false}, {SIGHUP, "HUP", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.ignored_at_start ? " ignored" : " not ignored"));
    e2e::SessionOptions options;
    options.program = "STARTER.EXE";
    options.args = {c.ignored_at_start ? c.name : ""};
    options.env["OVENCRAFT_PRINTER"] = "paper.txt";
    options.prepare = [](const std::filesystem::path& folder) {
      std::ofstream(folder / "STARTER.EXE") << kIgnoringStarter;
      std::filesystem::permissions(folder / "STARTER.EXE", std::filesystem::perms::owner_all);
    };
    PtySession s(options);
    const auto as_at_start = [&](const testing::AssertionResult& at_the_prompt,
                                 std::string_view where) {
      ASSERT_TRUE(at_the_prompt) << where;
      EXPECT_EQ(e2e::ignores(s.pid(), c.signal_number), c.ignored_at_start) << where;
    };
    as_at_start(s.wait_for_text(21, kTitlePrompt), "TORVEN at its start");
    e2e::enter(s, "7");
    as_at_start(at_the_print_menu(s), "QUILLET after the hand-over");
    e2e::enter(s, "4");
    ASSERT_TRUE(s.wait_for_screen_contains(kAnswerPrompt));
    e2e::enter(s, "P");  // the printer ignores SIGPIPE and SIGXFSZ while QUILLET runs
    ASSERT_TRUE(at_the_print_menu(s));
    e2e::enter(s, "7");
    as_at_start(s.wait_for_text(21, kTitlePrompt), "TORVEN after QUILLET printed");
    e2e::enter(s, "8");
    EXPECT_TRUE(s.exited_with(0));
  }
}

}  // namespace
