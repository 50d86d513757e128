// The harness tried on small stand-in programs: shell scripts, made here,
// that print escape sequences, read keys, change the terminal and end in the
// ways the suite's programs can.
#include "testing/pty_session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <thread>

#include "testing/terminal_modes.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Name of each program and its shell script. "\\033" in the C++ text reaches the script as \033,
// which its printf turns into the escape byte. Exit statuses such as 3 and 7 differ from the 0 of
// an ordinary end, so a test can tell them apart. HANG.EXE prints its helper's pid for the test to
// follow. WINCH.EXE sleeps in short steps because a shell runs a trap only after the current
// command has finished.
const std::map<std::string, std::string> kStandIns = {
    {"SCREEN.EXE",
     "printf 'plain text   \\r\\n'\n"
     "printf '\\033[5mblink\\033[0m steady\\r\\n'\n"
     "printf '\\033[31;42mcolour\\033[0m\\r\\n'\n"
     "printf '\\a\\a\\a'\n"
     "printf 'prompt? '\n"
     "read -r answer\n"
     "printf 'got %s\\r\\n' \"$answer\"\n"
     "exit 3\n"},
    {"PAINT.EXE",
     "case $1 in\n"
     "scroll) printf '\\033[1;24r\\033[24;1H'; i=0\n"
     "  while [ $i -lt 30 ]; do printf 'line %d\\r\\n' $i; i=$((i+1)); done ;;\n"
     "clear) printf '\\033[2J\\033[Hcleared' ;;\n"
     "alt) printf '\\033[?1049hon the other screen' ;;\n"
     "esac\n"},
    {"KEYS.EXE",
     "saved=$(stty -g); stty raw -echo; printf 'ready\\r\\n'\n"
     "bytes=$(head -c \"$1\" | od -An -tx1); stty \"$saved\"; echo \"bytes:$bytes\"\n"},
    {"TTY.EXE",
     "case $1 in\n"
     "restore) saved=$(stty -g); stty raw -echo; stty \"$saved\" ;;\n"
     "leave) stty raw -echo ;;\n"
     "esac\n"},
    {"END.EXE", "case $1 in code) exit 7 ;; signal) kill -TERM $$ ;; esac\n"},
    {"MODES.EXE",
     "case $1 in\n"
     "region) printf '\\033[1;24r' ;;\n"
     "nowrap) printf '\\033[?7l' ;;\n"
     "esac\n"},
    {"HANG.EXE", "sleep 30 & echo \"helper $!\"; wait\n"},
    {"WINCH.EXE",
     "trap 'echo \"size $(stty size)\"' WINCH; echo ready\n"
     "while :; do sleep 0.05; done\n"},
    {"ENV.EXE",
     "printf '%s|%s|%s\\r\\n' \"${TERM-none}\" \"${E2E_SET-none}\" \"${E2E_INHERITED-none}\"\n"
     "ls -1; pwd\n"},
    {"ERR.EXE", "echo 'to out'; echo 'to err' >&2\n"},
};

// The scripts are written once for the whole suite into source_, and each session then places them
// in a run folder of its own, so tests do not disturb one another.
class PtySessionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "e2e-stand-ins-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so source_ is set from it
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    source_ = pattern;
    for (const auto& [name, body] : kStandIns) {
      // The temporary stream is closed at the end of this statement, so the script is complete on
      // disk before it is made executable and run.
      std::ofstream(source_ / name) << "#!/bin/sh\n" << body;
      fs::permissions(source_ / name, fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
    }
  }
  static void TearDownTestSuite() { fs::remove_all(source_); }

  // `programs` stays unset, so the session takes in each *.EXE of source_ and not just the one it
  // starts.
  static SessionOptions stand_in(std::string name, std::vector<std::string> args = {}) {
    SessionOptions options;
    options.program = std::move(name);
    options.args = std::move(args);
    options.source_dir = source_;
    return options;
  }

  static inline fs::path source_;
};

// A killed process whose parent has not reaped it yet still has its /proc entry, with state Z, and
// counts as gone. Splitting at blanks works for names without any, such as "(sleep)".
bool process_gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field, name, state;
  return !(stat >> pid_field >> name >> state) || state == "Z";
}

TEST_F(PtySessionTest, ReadsTextColoursBellsCursorAndTypedLine) {
  PtySession s(stand_in("SCREEN.EXE"));
  ASSERT_TRUE(s.wait_for_text(4, "prompt?"));
  // "prompt?" may be seen before the blank after it has arrived, and the cursor check below counts
  // that blank.
  ASSERT_TRUE(s.wait_quiet(100ms));
  EXPECT_EQ(s.row(1), "plain text");
  // 10 characters of text and 70 blanks make the 80 columns; row() drops the trailing blanks,
  // those the script printed included.
  EXPECT_EQ(s.row_untrimmed(1), "plain text" + std::string(70, ' '));
  EXPECT_TRUE(s.cell(2, 1).blink);
  // "blink" takes columns 1 to 5 and the blank column 6, so column 7 is the first letter after the
  // attribute was reset.
  EXPECT_FALSE(s.cell(2, 7).blink);
  EXPECT_EQ(s.cell(2, 7).ch, U's');
  // Codes 31 and 42 are foreground 1 and background 2, counted from 30 and 40.
  EXPECT_EQ(s.cell(3, 1).fg, 1);
  EXPECT_EQ(s.cell(3, 1).bg, 2);
  EXPECT_EQ(s.cell(1, 1).fg, kDefaultColour);
  EXPECT_EQ(s.bell_count(), 3);
  // "prompt? " is 8 characters long, which leaves the cursor in column 9.
  EXPECT_EQ(s.cursor(), (CursorPos{4, 9}));

  s.type("hello");
  s.type(keys::ENTER);
  ASSERT_TRUE(s.wait_for_screen_contains("got hello"));
  // The script does not print the answer here: the terminal echoes the typed keys after the
  // prompt, and the echoed line end moves "got hello" to the next row.
  EXPECT_EQ(s.row(4), "prompt? hello");
  EXPECT_TRUE(s.exited_with(3));
  EXPECT_NE(s.output().find("\x1b[5m"), std::string::npos);
}

TEST_F(PtySessionTest, ATerminalWithoutEchoShowsOnlyWhatTheProgramWrites) {
  SessionOptions options = stand_in("SCREEN.EXE");
  options.echo = Echo::Off;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(4, "prompt?"));
  s.type("hello");
  s.type(keys::ENTER);
  ASSERT_TRUE(s.exited_with(3));
  // Neither the keys nor the line end is echoed, so the cursor stays behind the prompt and the
  // script's answer lands on the same row.
  EXPECT_EQ(s.row(4), "prompt? got hello");
  EXPECT_EQ(s.termios_at_start().c_lflag & ECHO, 0u);
}

TEST_F(PtySessionTest, PreloadedRowStaysUnlessTheProgramTouchesIt) {
  struct Case {
    const char* mode;
    const char* row_1;
    const char* row_25;
    bool alt_screen;
  };
  const Case cases[] = {
      {"scroll", "line 7", "shell-line", false},
      {"clear", "cleared", "", false},
      {"alt", "on the other screen", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SessionOptions options = stand_in("PAINT.EXE", {c.mode});
    // The last sequence puts the cursor back at the top left, where the "alt" text, which does not
    // move it, is expected.
    options.preload = "\x1b[25;1Hshell-line\x1b[1;1H";
    PtySession s(options);
    ASSERT_TRUE(s.exited_with(0));
    EXPECT_EQ(s.row(1), c.row_1);
    EXPECT_EQ(s.row(25), c.row_25);
    EXPECT_EQ(s.alt_screen_seen(), c.alt_screen);
  }
}

TEST_F(PtySessionTest, KeysReachARawModeProgramByteForByte) {
  PtySession s(stand_in("KEYS.EXE", {"9"}));
  // "ready" is printed after the switch to raw mode. Keys typed earlier could be changed by the
  // terminal: Ctrl-C would become a signal and Enter a line feed.
  ASSERT_TRUE(s.wait_for_screen_contains("ready"));
  s.type(std::string(keys::ENTER) + std::string(keys::CTRL_C) + std::string(keys::F1) +
         std::string(keys::DEL));
  // The 9 bytes the script was told to read: one for Enter, one for Ctrl-C, three for F1 and four
  // for Del.
  EXPECT_TRUE(s.wait_for_screen_contains("bytes: 0d 03 1b 4f 50 1b 5b 33 7e"));
  EXPECT_TRUE(s.exited_with(0));
}

TEST_F(PtySessionTest, TerminalSettingsAfterTheEndAreComparedWithThoseAtTheStart) {
  EXPECT_TRUE(cooked_terminal_settings().c_lflag & ICANON);
  for (auto [mode, restored] : {std::pair{"restore", true}, std::pair{"leave", false}}) {
    SCOPED_TRACE(mode);
    PtySession s(stand_in("TTY.EXE", {mode}));
    ASSERT_TRUE(s.exited_with(0));
    EXPECT_TRUE(s.termios_at_start().c_lflag & ECHO);
    // Read after the program has ended, which works because the session keeps its own side of the
    // terminal open.
    std::string difference = termios_difference(s.termios_at_start(), s.termios_now());
    if (restored) {
      EXPECT_EQ(difference, "");
    } else {
      EXPECT_NE(difference.find("c_lflag"), std::string::npos) << difference;
    }
  }
}

TEST_F(PtySessionTest, TheModesProbeTellsAScrollRegionOrAutowrapOffLeftBehind) {
  // "none" matches no branch of the script, so nothing is printed and the modes stay as they were.
  for (auto [mode, given_back] :
       {std::pair{"none", true}, std::pair{"region", false}, std::pair{"nowrap", false}}) {
    SCOPED_TRACE(mode);
    PtySession s(stand_in("MODES.EXE", {mode}));
    ASSERT_TRUE(s.exited_with(0));
    EXPECT_EQ(bool(display_modes_given_back(s)), given_back);
  }
}

TEST_F(PtySessionTest, EndsByExitStatusOrSignal) {
  struct Case {
    const char* mode;
    EndKind kind;
    int exit_code;
    int signal;
  };
  for (const Case& c :
       {Case{"code", EndKind::Exited, 7, 0}, Case{"signal", EndKind::Signalled, -1, SIGTERM}}) {
    SCOPED_TRACE(c.mode);
    PtySession s(stand_in("END.EXE", {c.mode}));
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.ending().kind, c.kind);
    EXPECT_EQ(s.ending().exit_code, c.exit_code);
    EXPECT_EQ(s.ending().signal, c.signal);
    // Asking again after wait_exit() is allowed: the ending is kept, so this judges the same one.
    // The signalled case must fail although its wait succeeded.
    EXPECT_EQ(bool(s.exited_with(7)), c.kind == EndKind::Exited);
  }
}

TEST_F(PtySessionTest, ATimedOutWaitForTheEndKillsTheWholeGroup) {
  PtySession s(stand_in("HANG.EXE"));
  ASSERT_TRUE(s.wait_for_screen_contains("helper "));
  // "helper " is 7 characters long, so the pid starts at index 7.
  pid_t helper = std::stoi(s.row(1).substr(7));

  // The script waits for a sleep of 30 seconds, so 300 ms are sure to run out and the killing
  // branch is taken.
  testing::AssertionResult ended = s.wait_exit(300ms);
  EXPECT_FALSE(ended);
  EXPECT_NE(std::string(ended.message()).find("killed"), std::string::npos) << ended.message();
  EXPECT_EQ(s.ending().kind, EndKind::Signalled);
  EXPECT_EQ(s.ending().signal, SIGKILL);
  // The helper is the script's child and not the session's, so the session cannot reap it; its end
  // has to be looked up in /proc.
  EXPECT_TRUE(s.wait_for([&] { return process_gone(helper); }, 2000ms, "the helper to go"));
}

TEST_F(PtySessionTest, ResizeReachesTheProgramAndTheScreen) {
  // Kept outside the block because the checks after it need them once the session has been
  // destroyed.
  pid_t pid = -1;
  fs::path run_dir;
  {
    PtySession s(stand_in("WINCH.EXE"));
    pid = s.pid();
    run_dir = s.run_dir();
    ASSERT_TRUE(s.wait_for_screen_contains("ready"));
    s.resize(30, 100);
    EXPECT_TRUE(s.wait_for_screen_contains("size 30 100"));
    EXPECT_EQ(s.screen().rows(), 30);
    EXPECT_EQ(s.row_untrimmed(30).size(), 100u);
  }
  // Signal 0 is not delivered and only asks whether the pid exists. A zombie would still answer 0,
  // so this also shows that the program was reaped.
  EXPECT_EQ(kill(pid, 0), -1) << "the session left its program running";
  EXPECT_FALSE(fs::exists(run_dir));
}

TEST_F(PtySessionTest, RunFolderAndEnvironmentFollowTheOptions) {
  // Set in the test's own process before the sessions start, so that they inherit it, and removed
  // again at the end for the tests that follow.
  setenv("E2E_INHERITED", "inherited", 1);
  struct Case {
    const char* name;
    std::function<void(SessionOptions&)> change;
    const char* variables;
    bool spare_present;
  };
  // The script's "${NAME-none}" prints "none" only for a variable that is unset, not for an empty
  // one, so a TERM left empty would not pass as absent.
  const Case cases[] = {
      {"defaults", [](SessionOptions&) {}, "xterm-256color|none|inherited", true},
      {"no TERM, one set, one unset, one program left out",
       [](SessionOptions& o) {
         o.term.reset();
         o.env["E2E_SET"] = "yes";
         o.unset_env = {"E2E_INHERITED"};
         o.leave_out = {"ERR.EXE"};
       },
       "none|yes|none", false},
      {"TERM unset by name", [](SessionOptions& o) { o.unset_env = {"TERM"}; },
       "none|none|inherited", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options = stand_in("ENV.EXE");
    c.change(options);
    PtySession s(options);
    ASSERT_TRUE(s.exited_with(0));
    EXPECT_EQ(s.row(1), c.variables);
    EXPECT_TRUE(s.screen_contains("KEYS.EXE"));
    // The script lists the folder it was started in, so a program left out must be missing there
    // while KEYS.EXE is still shown.
    EXPECT_EQ(s.screen_contains("ERR.EXE"), c.spare_present);
    EXPECT_TRUE(s.screen_contains(s.run_dir().string())) << "not started in its run folder";
  }
  unsetenv("E2E_INHERITED");
}

TEST_F(PtySessionTest, StandardErrorGoesToTheTerminalOrApartToAPipe) {
  for (StderrTo where : {StderrTo::Terminal, StderrTo::Pipe}) {
    SCOPED_TRACE(where == StderrTo::Pipe ? "pipe" : "terminal");
    SessionOptions options = stand_in("ERR.EXE");
    options.stderr_to = where;
    PtySession s(options);
    ASSERT_TRUE(s.exited_with(0));
    EXPECT_TRUE(s.screen_contains("to out"));
    EXPECT_EQ(s.screen_contains("to err"), where == StderrTo::Terminal);
    // The piped text ends in a bare line feed; the terminal, which would put a carriage return
    // before it, is not involved.
    EXPECT_EQ(s.stderr_text(), where == StderrTo::Pipe ? "to err\n" : "");
  }
}

TEST_F(PtySessionTest, AFailedWaitSaysWhyAndShowsTheScreen) {
  PtySession s(stand_in("ERR.EXE"));
  auto started = std::chrono::steady_clock::now();
  testing::AssertionResult seen = s.wait_for_text(1, "never there", 4000ms);
  // The script ends at once and its output counts as settled 100 ms later, so the wait must give
  // up well before its 4000 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2000ms) << "did not notice the end";
  EXPECT_FALSE(seen);
  std::string message = seen.message();
  // One part each for what was awaited, why it failed, how the program ended, and the first and
  // last rows of the screen.
  for (const char* part : {"row 1 to show \"never there\"", "the program ended first",
                           "exit status 0", " 1|to out", "25|"}) {
    EXPECT_NE(message.find(part), std::string::npos) << part << " missing from:\n" << message;
  }
}

TEST_F(PtySessionTest, AMistakenRunFolderIsReported) {
  SessionOptions missing = stand_in("NOPE.EXE");
  // Naming the program outright skips the listing of the source folder, so the missing file comes
  // to light when it is placed.
  missing.programs = std::vector<std::string>{"NOPE.EXE"};
  EXPECT_NONFATAL_FAILURE({ PtySession s(missing); }, "NOPE.EXE is not in");

  SessionOptions typo = stand_in("ENV.EXE");
  // Whole names are compared, so "ERR" does not match "ERR.EXE".
  typo.leave_out = {"ERR"};
  EXPECT_NONFATAL_FAILURE({ PtySession s(typo); }, "nothing to leave out by the name ERR");
}

}  // namespace
}  // namespace e2e
