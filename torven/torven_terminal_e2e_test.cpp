// The terminal given back and taken again on every way out and back in: a stop
// and a continue from the shell's job control, the signals that end the
// program, a resize at the fatal error screens, a program that refuses to
// start after a hand-over, settings found in the environment at a first start,
// and a terminal taller than the suite.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testing/job_control_shell.h"
#include "testing/processes.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"
#include "testing/terminal_modes.h"

namespace {

using e2e::kHitAnyKey;
using e2e::kTitlePrompt;
using e2e::PtySession;
using e2e::SessionOptions;
using e2e::terminal_as_at_start;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace keys = e2e::keys;

constexpr std::string_view kTitle = "OVENCRAFTWORKS";

// Both flags must be off: with either line editing or echo still on, the result is false. Other
// settings are not looked at.
bool terminal_raw(const PtySession& s) {
  const termios now = s.termios_now();
  return (now.c_lflag & (ICANON | ECHO)) == 0;
}

std::vector<std::string> rows_of(const PtySession& s, int last_row) {
  std::vector<std::string> rows;
  // Screen rows count from 1, so row r lands at index r - 1, and last_row is included.
  for (int r = 1; r <= last_row; ++r) rows.push_back(s.row(r));
  return rows;
}

// TORVEN under the job control shell, at its title screen; the shell is
// the session's program, TORVEN its child.
struct UnderJobControl {
  explicit UnderJobControl(bool shell_restores) : session(options(shell_restores)) {}

  static SessionOptions options(bool shell_restores) {
    SessionOptions options;
    options.program = "SHELL.EXE";
    options.args = {"./TORVEN.EXE"};
    if (shell_restores) options.args.push_back("restore");
    options.prepare = [](const fs::path& folder) {
      e2e::write_job_control_shell(folder / "SHELL.EXE");
    };
    return options;
  }

  PtySession session;
};

// The whole title screen as it was before the stop, drawn again, with the
// terminal raw: one wait, so that neither the screen from before fg nor a
// late redraw can pass it.
testing::AssertionResult drawn_again_in_raw_mode(PtySession& s,
                                                 const std::vector<std::string>& title_screen) {
  return s.wait_for([&] { return rows_of(s, 24) == title_screen && terminal_raw(s); }, 5000ms,
                    "the whole title screen drawn again, in raw mode");
}

TEST(TorvenJobControl, StoppedAndContinuedFromOutsideItGivesTheTerminalBackAndTakesItAgain) {
  struct Case {
    int stop_signal;
    bool gives_back_while_stopped;  // SIGSTOP cannot be caught
  };
  for (const Case& c : {Case{SIGTSTP, true}, Case{SIGSTOP, false}}) {
    SCOPED_TRACE(strsignal(c.stop_signal));
    UnderJobControl job(!c.gives_back_while_stopped);
    PtySession& s = job.session;
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
    const std::vector<std::string> title_screen = rows_of(s, 24);  // the suite's rows
    const auto torven = e2e::child_of(s.pid());
    ASSERT_TRUE(torven.has_value());

    kill(*torven, c.stop_signal);
    ASSERT_TRUE(s.wait_for_screen_contains("stopped"));
    EXPECT_EQ(e2e::process_state(*torven), 'T');
    EXPECT_TRUE(terminal_as_at_start(s));
    if (c.gives_back_while_stopped) {
      EXPECT_TRUE(e2e::display_modes_given_back(s));
    }

    // Continued in the background it stops again, waiting for fg, and leaves the
    // terminal to the shell.
    s.type(keys::ENTER);
    ASSERT_TRUE(s.wait_for_screen_contains("continued in the background"));
    EXPECT_TRUE(s.wait_for([&] { return e2e::process_state(*torven) == 'T'; }, 5000ms,
                           "TORVEN to stop again"));
    EXPECT_TRUE(s.wait_quiet(100ms));
    EXPECT_TRUE(terminal_as_at_start(s));

    ASSERT_NE(rows_of(s, 24), title_screen) << "the shell's lines are not on the screen";
    s.type(keys::ENTER);  // fg: raw again, and the screen drawn afresh
    ASSERT_TRUE(drawn_again_in_raw_mode(s, title_screen));
    e2e::enter(s, "4");
    EXPECT_TRUE(s.wait_for_screen_contains(" 1) FILLED COOKIES"));
    e2e::enter(s, "20");
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
    e2e::enter(s, "8");
    ASSERT_TRUE(s.wait_for_screen_contains("ended 0"));
    EXPECT_TRUE(s.exited_with(0));
    EXPECT_TRUE(terminal_as_at_start(s));
    EXPECT_TRUE(e2e::display_modes_given_back(s));
  }
}

// Keys typed after fg, before TORVEN has taken the terminal back, went
// through the user's line mode, which made their ENTER a line feed: they
// count as typed, as keys typed ahead of the start do.
TEST(TorvenJobControl, KeysTypedBeforeItTakesTheTerminalBackCountAsTyped) {
  UnderJobControl job(false);
  PtySession& s = job.session;
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  const auto torven = e2e::child_of(s.pid());
  ASSERT_TRUE(torven.has_value());
  kill(*torven, SIGTSTP);
  ASSERT_TRUE(s.wait_for_screen_contains("stopped"));
  s.type(keys::ENTER);
  ASSERT_TRUE(s.wait_for_screen_contains("continued in the background"));
  ASSERT_TRUE(s.wait_for([&] { return e2e::process_state(*torven) == 'T'; }, 5000ms,
                         "TORVEN to stop again"));
  // The line for fg and the keys after it, at once: the shell reads its line,
  // and the rest waits in line mode until TORVEN takes the terminal back.
  s.type(std::string(keys::ENTER) + "4" + std::string(keys::ENTER));
  EXPECT_TRUE(s.wait_for_screen_contains(" 1) FILLED COOKIES"));
  e2e::enter(s, "20");
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

// No core files from the signals whose default action dumps one.
struct NoCoreFiles {
  // Child processes inherit the limit, so the object must exist before a session starts.
  NoCoreFiles() {
    getrlimit(RLIMIT_CORE, &before);
    // Only the soft limit drops to 0. Lowering the hard limit too would keep an unprivileged
    // process from raising it again in the destructor.
    const rlimit none{0, before.rlim_max};
    setrlimit(RLIMIT_CORE, &none);
  }
  // Runs also when a failed ASSERT returns early from the test, so later tests get the old limit
  // back.
  ~NoCoreFiles() { setrlimit(RLIMIT_CORE, &before); }
  rlimit before{};
};

TEST(TorvenSignals, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst) {
  NoCoreFiles no_core_files;
  const int signals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXFSZ,  SIGXCPU,  SIGPROF, SIGVTALRM,
                         SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,  SIGRTMIN, SIGRTMAX, SIGTERM};
  for (int signal_number : signals) {
    SCOPED_TRACE(strsignal(signal_number));
    // Each signal needs a fresh session, since it ends the program.
    PtySession s{SessionOptions{}};
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
    kill(s.pid(), signal_number);
    ASSERT_TRUE(s.wait_exit());
    // The program has to die of the signal itself after restoring the terminal; an ordinary exit
    // with a status such as 128 + 15 would fail here.
    EXPECT_EQ(s.ending().kind, e2e::EndKind::Signalled);
    EXPECT_EQ(s.ending().signal, signal_number);
    EXPECT_TRUE(terminal_as_at_start(s));
    EXPECT_TRUE(e2e::display_modes_given_back(s));
  }
}

TEST(TorvenFatalScreens, WhatTheyWroteSurvivesAResize) {
  struct Case {
    const char* what;
    std::vector<std::string> leave_out;
    std::string typed;
  };
  const Case cases[] = {
      {"*Break*", {}, "12" + std::string(keys::CTRL_C)},
      {"a missing program", {"RIDAR.EXE"}, "5" + std::string(keys::ENTER)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.leave_out = c.leave_out;
    PtySession s(options);
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
    s.type(c.typed);
    ASSERT_TRUE(s.wait_for_screen_contains(kHitAnyKey));
    ASSERT_TRUE(s.wait_quiet(500ms));  // past the pause: the program waits for the key
    const std::vector<std::string> before = rows_of(s, 25);
    s.resize(30, 100);
    EXPECT_TRUE(s.wait_quiet(300ms));
    // Redrawing something else or clearing the screen on the resize would lose the message, and
    // the comparison would fail.
    EXPECT_EQ(rows_of(s, 25), before) << s.screen_dump();
    s.type("z");
    EXPECT_TRUE(s.exited_with(0));
    EXPECT_EQ(s.row(s.cursor().row), "") << "the shell's prompt would land on leftover text\n"
                                         << s.screen_dump();
    EXPECT_TRUE(terminal_as_at_start(s));
  }
}

TEST(TorvenHandOver, AProgramThatRefusesToStartAfterAHandOverGivesTheTerminalBack) {
  PtySession s{SessionOptions{}};
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  // Resized only once the title is up, so TORVEN's own start has passed and RIDAR is the one to
  // meet the 70 columns.
  s.resize(25, 70);  // too narrow for RIDAR, which checks at its start
  ASSERT_TRUE(s.wait_quiet(100ms));
  e2e::enter(s, "5");
  ASSERT_TRUE(s.exited_with(1));
  const std::string refusal =
      "RIDAR: needs a terminal of at least 80 columns and 24 rows; this one has 70 columns and "
      "25 rows";
  // Looks for the row that begins with "RIDAR:". If there is none, the loop ends at 25 and the
  // comparison below fails.
  int first = 1;
  while (first < 25 && s.row(first).rfind("RIDAR:", 0) != 0) ++first;
  // The message has 95 characters, so at 70 columns it wraps into 70 and 25; joining the two rows
  // restores it.
  EXPECT_EQ(s.row(first) + s.row(first + 1), refusal) << s.screen_dump();
  EXPECT_TRUE(terminal_as_at_start(s));
  EXPECT_TRUE(e2e::display_modes_given_back(s));
}

// Settings as a hand-over writes them, with echo and line editing off.
std::string hex_of_raw_settings() {
  termios raw = e2e::cooked_terminal_settings();
  // If a program took these settings for the user's, it would leave the terminal without echo,
  // which terminal_as_at_start can detect.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  std::string hex;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&raw);
  // Two hex digits and the terminating null.
  char pair[3];
  // Goes through the whole struct in memory order, two digits a byte, so a byte of 10 becomes
  // "0a".
  for (std::size_t i = 0; i < sizeof raw; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

TEST(TorvenTerminal, SettingsFoundInTheEnvironmentAtAFirstStartAreIgnored) {
  struct Case {
    const char* what;
    std::string value;
    int cols;  // below 80 the start is refused
  };
  const std::string hex = hex_of_raw_settings();
  const Case cases[] = {
      {"settings bound to no process", hex, 80},
      {"settings bound to another process", "1:1:" + hex, 80},
      {"settings bound to no process, at a refused start", hex, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.env["OVENCRAFT_USER_TERMINAL"] = c.value;
    options.cols = c.cols;
    PtySession s(options);
    // At 80 columns the program runs and is left with 8; at 70 it must exit with 1 by itself, and
    // the settings are checked either way.
    if (c.cols >= 80) {
      ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
      e2e::enter(s, "8");
      ASSERT_TRUE(s.exited_with(0));
    } else {
      ASSERT_TRUE(s.exited_with(1));
    }
    EXPECT_TRUE(terminal_as_at_start(s));
  }
}

TEST(TorvenTerminal, ATallerTerminalShowsNothingBelowRowTwentyFive) {
  SessionOptions options;
  options.rows = 40;
  for (int r = 1; r <= 40; ++r) {
    // Each line is placed by cursor position, so filling all 40 rows never scrolls the screen.
    options.preload += "\x1b[" + std::to_string(r) + ";1Hshell line " + std::to_string(r) + " ----";
  }
  options.preload += "\x1b[40;1H";
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  ASSERT_TRUE(s.wait_quiet(50ms));
  EXPECT_NE(s.row(4).find(kTitle), std::string::npos);
  EXPECT_EQ(s.row(24), "");
  // Row 25 keeps the shell's text while rows 26 to 40 are blank, so the clearing must begin below
  // row 25.
  EXPECT_EQ(s.row(25), "shell line 25 ----");
  for (int r = 26; r <= 40; ++r) EXPECT_EQ(s.row(r), "") << "row " << r;
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

}  // namespace
