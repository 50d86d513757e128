// The terminal on the ways in and out that a plain start does not take: the
// suite as a PID namespace's init, a system without /proc, a start in the
// background, ENTER typed before the suite took the terminal, a resize that
// comes with a key, and a terminal another program left non-blocking.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testing/processes.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"
#include "testing/terminal_modes.h"

namespace {

using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::PtySession;
using e2e::SessionOptions;
using e2e::terminal_as_at_start;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace keys = e2e::keys;

constexpr std::string_view kTitle = "OVENCRAFTWORKS";
constexpr std::string_view kFirstCookie = " 1) FILLED COOKIES";

// A shell script in the run folder, started in TORVEN's place.
SessionOptions through_script(const std::string& script) {
  SessionOptions options;
  options.program = "START.EXE";
  options.prepare = [script](const fs::path& folder) {
    std::ofstream(folder / "START.EXE") << "#!/bin/bash\n" << script;
    fs::permissions(folder / "START.EXE", fs::perms::owner_all);
  };
  return options;
}

// unshare's options for new namespaces of `kinds`: as root directly, else in a
// user namespace of its own where this user is root.
std::string unshare(const std::string& kinds) {
  return "unshare " + std::string(geteuid() == 0 ? "" : "--user --map-root-user ") + kinds;
}

TEST(TorvenAsInit, ASignalThatEndsItEndsItAndGivesTheTerminalBack) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal_number));
    // unshare starts TORVEN as the first process of a new PID namespace.
    PtySession s(
        through_script("exec " + unshare("--pid --fork --mount-proc") + " ./TORVEN.EXE\n"));
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
    const auto torven = e2e::child_of(s.pid());
    ASSERT_TRUE(torven.has_value());
    kill(*torven, signal_number);
    ASSERT_TRUE(s.wait_exit(3000ms)) << "TORVEN went on after the signal";
    // TORVEN's status is unshare's, which ends by the same signal or with 128 + it.
    const e2e::Ending& end = s.ending();
    EXPECT_TRUE((end.kind == e2e::EndKind::Exited && end.exit_code == 128 + signal_number) ||
                (end.kind == e2e::EndKind::Signalled && end.signal == signal_number))
        << e2e::describe(end);
    EXPECT_TRUE(terminal_as_at_start(s));
    EXPECT_TRUE(e2e::display_modes_given_back(s));
  }
}

TEST(TorvenWithoutProc, AHandOverAndTheExitGiveTheUsersSettingsBack) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' runtime reads its own settings from /proc: hide only the
  // file the programs read their start time from.
  const std::string hide = "mount --bind /dev/null /proc/$$/stat";
#else
  const std::string hide = "mount -t tmpfs none /proc";
#endif
  PtySession s(through_script("exec " + unshare("--mount") + " sh -c '" + hide +
                              " && exec ./TORVEN.EXE'\n"));
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  e2e::enter(s, "5");
  ASSERT_TRUE(s.wait_for_screen_contains("33) Return To Main Menu"));
  e2e::enter(s, "33");
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  e2e::enter(s, "8");
  ASSERT_TRUE(s.exited_with(0));
  EXPECT_TRUE(terminal_as_at_start(s));
}

TEST(TorvenInTheBackground, StopsBeforeItTouchesTheTerminalAndDrawsAfreshAfterFg) {
  PtySession s(
      through_script("set -m\n"
                     "./TORVEN.EXE &\n"
                     "sleep 0.5\n"
                     "echo \"in the background: $(cut -d' ' -f3 /proc/$!/stat)\"\n"
                     "read -r go\n"
                     "fg %1 >/dev/null\n"
                     "echo \"ended $?\"\n"));
  ASSERT_TRUE(s.wait_for_screen_contains("in the background: T"));
  EXPECT_TRUE(s.wait_quiet(100ms));
  EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << "it wrote to the shell's terminal";
  EXPECT_TRUE(terminal_as_at_start(s));

  s.type(keys::ENTER);  // fg
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  EXPECT_NE(s.row(4).find(kTitle), std::string::npos) << s.screen_dump();
  EXPECT_EQ(s.cursor().row, 21);
  EXPECT_EQ(s.cursor().col, static_cast<int>(kTitlePrompt.size()) + 2);
  e2e::enter(s, "4");
  EXPECT_TRUE(s.wait_for_screen_contains(kFirstCookie));
  e2e::enter(s, "20");
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  e2e::enter(s, "8");
  ASSERT_TRUE(s.wait_for_screen_contains("ended 0"));
  EXPECT_TRUE(s.exited_with(0));
  EXPECT_TRUE(terminal_as_at_start(s));
}

TEST(TorvenTypeAhead, AnEnterTypedBeforeTheStartOpensTheMenu) {
  // The terminal is still in the user's line mode, which turns the ENTER into a line feed.
  PtySession s(through_script("sleep 0.3\nexec ./TORVEN.EXE\n"));
  e2e::enter(s, "4");
  ASSERT_TRUE(s.wait_for_screen_contains(kFirstCookie)) << s.screen_dump();
  EXPECT_EQ(s.bell_count(), 0);
  e2e::enter(s, "20");
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));

  // At the prompt itself a CTRL+J is no ENTER.
  s.type("4\n");
  ASSERT_TRUE(s.wait_quiet(200ms));
  EXPECT_FALSE(s.screen_contains(kFirstCookie));
  s.type(keys::BACKSPACE);
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

TEST(TorvenResize, AResizeThatComesWithAKeyIsDrawn) {
  PtySession s{SessionOptions{}};
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(s.wait_quiet(50ms));
    const std::size_t mark = s.output().size();
    s.type("1");
    s.resize(25, round % 2 == 0 ? 100 : 80);
    ASSERT_TRUE(s.wait_quiet(200ms));
    EXPECT_NE(s.output().find(kTitle, mark), std::string::npos) << "no redraw after the resize";
    s.type(keys::BACKSPACE);
  }
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

TEST(TorvenNonBlocking, ATerminalLeftNonBlockingGetsEveryScreenWhole) {
  PtySession s{SessionOptions{}};
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  s.make_terminal_nonblocking();
  // Far more screens than the terminal holds while nobody reads it.
  std::string keys;
  for (int i = 0; i < 60; ++i) keys += "4\r1\rx20\r";
  s.type(keys);
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(s.wait_quiet(500ms, 20000ms));
  ASSERT_TRUE(s.running());
  EXPECT_TRUE(s.wait_for_text(21, kTitlePrompt));
  EXPECT_NE(s.row(4).find(kTitle), std::string::npos) << s.screen_dump();
  e2e::enter(s, "8");
  EXPECT_TRUE(s.exited_with(0));
}

}  // namespace
