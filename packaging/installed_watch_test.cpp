// The installed launcher watching the suite on a pseudo-terminal: a suite that
// dies of a fault, or that the loader cannot start, leaves the terminal with
// the settings and modes the user had and one line saying why; a signal sent
// to the launcher reaches the suite; the shell's job control stops and
// continues the suite through the launcher. The stand-ins for a failing
// TORVEN.EXE run in an install of their own: a copy of the launcher in a
// folder of the test's, which finds them from its own place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/console/display_modes.h"
#include "testing/installed_launcher.h"
#include "testing/job_control_shell.h"
#include "testing/processes.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"
#include "testing/terminal_modes.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtySession;
using e2e::SessionOptions;
using e2e::terminal_as_at_start;
using installed::launcher;
using namespace std::chrono_literals;

// The row that shows `text` from its first column, or 0.
int row_of(const PtySession& s, std::string_view text) {
  for (int r = 1; r <= s.screen().rows(); ++r) {
    if (s.row(r) == text) return r;
  }
  return 0;
}

class Watched : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(launcher())) GTEST_SKIP() << launcher() << " is not installed";
  }
  void TearDown() override {
    std::error_code ignored;
    if (!prefix_.empty()) fs::remove_all(prefix_, ignored);
  }

  // The launcher, copied into a prefix of the test's with `programs` (each a
  // program file's name and the file to copy there) as the suite, started on a
  // pseudo-terminal.
  SessionOptions with_programs(const std::vector<std::pair<std::string, fs::path>>& programs) {
    char pattern[] = "/tmp/ovencraft-watched-XXXXXX";
    EXPECT_NE(::mkdtemp(pattern), nullptr);
    prefix_ = pattern;
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "lib" / "ovencraftworks");
    fs::copy_file(launcher(), prefix_ / "bin" / "ovencraftworks");
    for (const auto& [name, file] : programs) {
      fs::copy_file(file, prefix_ / "lib" / "ovencraftworks" / name);
    }
    SessionOptions options;
    options.program = (prefix_ / "bin" / "ovencraftworks").string();
    options.programs = std::vector<std::string>{};
    return options;
  }

  fs::path prefix_;
};

// The terminal as at the start, the modes given back, and the launcher's line
// on the row above the cursor, which the line end left at the start of the last row.
void expect_given_back_with(PtySession& s, std::string_view line) {
  EXPECT_TRUE(terminal_as_at_start(s));
  const int row = row_of(s, line);
  ASSERT_NE(row, 0) << s.screen_dump();
  EXPECT_FALSE(s.cell(row, 1).blink);
  EXPECT_EQ(s.cursor(), (e2e::CursorPos{row + 1, 1})) << s.screen_dump();
  EXPECT_TRUE(e2e::display_modes_given_back(s));
}

TEST_F(Watched, ASuiteThatDiesOfAFaultLeavesTheTerminalAsTheUserHadIt) {
  PtySession s(with_programs({{"TORVEN.EXE", OVENCRAFT_CRASHING_PROGRAM}}));
  ASSERT_TRUE(s.exited_with(128 + SIGSEGV));
  const int written = row_of(s, "blinking to the end");
  ASSERT_NE(written, 0) << s.screen_dump();
  EXPECT_TRUE(s.cell(written, 1).blink);  // what the program wrote stays as it was
  expect_given_back_with(s, "ovencraftworks: the suite ended by signal 11 (Segmentation fault)");
}

TEST_F(Watched, AProgramTheLoaderCannotStartIsOneLineOfOurs) {
  PtySession s(with_programs({{"TORVEN.EXE", OVENCRAFT_UNLOADABLE_PROGRAM}}));
  ASSERT_TRUE(s.exited_with(127));
  EXPECT_NE(s.output().find("error while loading shared libraries"), std::string::npos);
  expect_given_back_with(s, "ovencraftworks: the suite could not start a program (status 127)");
}

// The program a hand-over starts dies after the exec, where the program that
// handed over can no longer see it; the blinking "Loading Menu" stays, and
// what follows it is the terminal's own.
TEST_F(Watched, AProgramThatDiesAfterAHandOverLeavesTheTerminalAsTheUserHadIt) {
  PtySession s(with_programs({{"TORVEN.EXE", installed::program_folder() / "TORVEN.EXE"},
                              {"RIDAR.EXE", OVENCRAFT_CRASHING_PROGRAM}}));
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  e2e::enter(s, "5");
  ASSERT_TRUE(s.exited_with(128 + SIGSEGV));
  expect_given_back_with(s, "ovencraftworks: the suite ended by signal 11 (Segmentation fault)");
}

// A program that ends at once and well, without a word and without giving the
// terminal back (true in RIDAR's place): the launcher gives back the settings
// and modes, with no line of its own. A suite that ends as it should leaves
// the launcher nothing to write.
TEST_F(Watched, AProgramThatEndsWellWithoutGivingTheTerminalBackLeavesItAsTheUserHadIt) {
  PtySession s(with_programs(
      {{"TORVEN.EXE", installed::program_folder() / "TORVEN.EXE"}, {"RIDAR.EXE", "/bin/true"}}));
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  e2e::enter(s, "5");
  ASSERT_TRUE(s.exited_with(0));
  EXPECT_TRUE(terminal_as_at_start(s));
  EXPECT_TRUE(e2e::display_modes_given_back(s));
  EXPECT_EQ(s.output().find("ovencraftworks:"), std::string::npos) << s.output();
}

TEST_F(Watched, ASuiteThatEndsAsItShouldLeavesTheLauncherNothingToWrite) {
  PtySession s(with_programs({{"TORVEN.EXE", installed::program_folder() / "TORVEN.EXE"}}));
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  e2e::enter(s, "8");
  ASSERT_TRUE(s.wait_exit());
  const std::string ended = s.output();
  EXPECT_TRUE(s.exited_with(0));
  EXPECT_TRUE(terminal_as_at_start(s));
  EXPECT_TRUE(ended.ends_with(std::string(kit::kUserModes))) << ended.substr(ended.size() - 40);
}

// A program the launcher starts refuses in the launcher's name: the user
// typed ovencraftworks, not TORVEN.
TEST_F(Watched, TheSuitesStartRefusalsBeginWithTheLaunchersName) {
  SessionOptions options;
  options.program = launcher().string();
  options.programs = std::vector<std::string>{};
  options.cols = 79;
  options.stderr_to = e2e::StderrTo::Pipe;
  PtySession small(options);
  ASSERT_TRUE(small.exited_with(1));
  EXPECT_EQ(small.stderr_text(),
            "ovencraftworks: needs a terminal of at least 80 columns and 24 rows; this one has 79 "
            "columns and 25 rows\n");

  options.cols = 80;
  options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "soon";
  PtySession timeout(options);
  ASSERT_TRUE(timeout.exited_with(1));
  EXPECT_EQ(timeout.stderr_text(),
            "ovencraftworks: OVENCRAFT_PRINTER_TIMEOUT is 'soon', not a number of seconds from "
            "0.1 to 86400\n");
}

TEST_F(Watched, ASignalSentToTheLauncherReachesTheSuite) {
  SessionOptions options;
  options.program = launcher().string();
  options.programs = std::vector<std::string>{};
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  ::kill(s.pid(), SIGTERM);
  ASSERT_TRUE(s.exited_with(128 + SIGTERM));
  expect_given_back_with(s, "ovencraftworks: the suite ended by signal 15 (Terminated)");
}

bool stopped(pid_t pid) {
  return e2e::process_state(pid) == 'T';
}

// Stopped from outside, through the launcher or the suite itself (SIGSTOP,
// which the suite cannot see), the job stops with the terminal given back;
// continued in the background, it stops again; fg brings the suite back.
TEST_F(Watched, JobControlStopsAndContinuesTheSuiteThroughTheLauncher) {
  struct Case {
    int signal_number;
    bool to_the_suite;
  };
  for (const Case& c : {Case{SIGTSTP, false}, Case{SIGSTOP, true}}) {
    SCOPED_TRACE(std::string(::strsignal(c.signal_number)) + (c.to_the_suite ? " to TORVEN" : ""));
    SessionOptions options;
    options.program = "SHELL.EXE";
    options.args = {launcher().string()};
    options.programs = std::vector<std::string>{};
    options.prepare = [](const fs::path& folder) {
      e2e::write_job_control_shell(folder / "SHELL.EXE");
    };
    PtySession s(options);
    ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
    const auto watching = e2e::child_of(s.pid());
    ASSERT_TRUE(watching.has_value());
    const auto torven = e2e::child_of(*watching);
    ASSERT_TRUE(torven.has_value());

    ::kill(c.to_the_suite ? *torven : *watching, c.signal_number);
    ASSERT_TRUE(s.wait_for_screen_contains("stopped"));
    EXPECT_TRUE(stopped(*torven));
    EXPECT_TRUE(stopped(*watching));
    EXPECT_TRUE(terminal_as_at_start(s));
    EXPECT_TRUE(e2e::display_modes_given_back(s));

    s.type(e2e::keys::ENTER);
    ASSERT_TRUE(s.wait_for_screen_contains("continued in the background"));
    EXPECT_TRUE(s.wait_for([&] { return stopped(*torven) && stopped(*watching); }, 5000ms,
                           "the suite and the launcher to stop again"));
    EXPECT_TRUE(terminal_as_at_start(s));

    s.type(e2e::keys::ENTER);  // fg: the title screen drawn afresh, and the keys taken
    ASSERT_TRUE(s.wait_for([&] { return s.row(4).find("OVENCRAFTWORKS") != std::string::npos; },
                           5000ms, "the title screen drawn again"));
    ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
    e2e::enter(s, "8");
    ASSERT_TRUE(s.wait_for_screen_contains("ended 0"));
    EXPECT_TRUE(s.exited_with(0));
    EXPECT_TRUE(terminal_as_at_start(s));
  }
}

}  // namespace
