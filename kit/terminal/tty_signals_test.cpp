// Installing the terminal's signal handlers, in a child process of its own: a
// signal ignored at the start stays ignored, the faults are caught at once, the
// others that end the process are held blocked until they are caught too, and
// the signal mask is left as it was.
#include "kit/terminal/tty_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "kit/terminal/tty.h"

namespace kit::tty {
namespace {

bool caught(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

bool ignored(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

// Exits with 0 when the handlers were installed as they should be.
[[noreturn]] void install_and_check() {
  std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
  std::signal(SIGRTMIN + 1, SIG_IGN);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  const termios settings{};
  hold_signals(settings, settings, nullptr);
  sigset_t held;
  sigprocmask(SIG_SETMASK, nullptr, &held);
  const bool held_as_expected = caught(SIGSEGV) && !sigismember(&held, SIGSEGV) &&
                                !caught(SIGTERM) && sigismember(&held, SIGTERM) &&
                                sigismember(&held, SIGRTMIN) && sigismember(&held, SIGWINCH);
  catch_held_signals();
  sigset_t after;
  sigprocmask(SIG_SETMASK, nullptr, &after);
  const bool as_expected = held_as_expected && ignored(SIGHUP) && ignored(SIGRTMIN + 1) &&
                           caught(SIGSEGV) && caught(SIGTERM) && caught(SIGUSR2) &&
                           caught(SIGRTMIN) && caught(SIGTSTP) && sigismember(&after, SIGUSR2) &&
                           !sigismember(&after, SIGTERM);
  std::_Exit(as_expected ? 0 : 1);
}

TEST(SignalHandlers, AnIgnoredSignalStaysIgnoredTheOthersAreCaughtAndTheMaskIsKept) {
  EXPECT_EXIT(install_and_check(), testing::ExitedWithCode(0), "");
}

// The settings a hand-over passed on are the user's only when this very process
// wrote them; the check waits for catch_held_signals unless they are wanted sooner.
enum class Writer { this_process, another_pid, an_earlier_process };
enum class Asked { before_the_first_screen, after_it };

[[noreturn]] void hand_over_and_check(Writer writer, Asked asked) {
  termios found{}, passed_on{};
  found.c_cflag = 1;
  passed_on.c_cflag = 2;
  const auto own = own_process();
  if (!own) std::_Exit(2);
  ProcessIdentity identity = *own;
  if (writer == Writer::another_pid) identity.pid += 1;
  if (writer == Writer::an_earlier_process) identity.start_time -= 1;
  const std::string text = encode_saved_settings(passed_on, identity);
  hold_signals(found, found, text.c_str());
  if (asked == Asked::after_it) catch_held_signals();
  const tcflag_t expected = writer == Writer::this_process ? 2 : 1;
  std::_Exit(user_settings().c_cflag == expected ? 0 : 1);
}

TEST(SignalHandlers, TheSettingsAHandOverPassedOnAreTrustedOnlyFromThisVeryProcess) {
  const struct {
    Writer writer;
    Asked asked;
  } cases[] = {
      {Writer::this_process, Asked::before_the_first_screen},
      {Writer::this_process, Asked::after_it},
      {Writer::another_pid, Asked::before_the_first_screen},
      {Writer::another_pid, Asked::after_it},
      {Writer::an_earlier_process, Asked::after_it},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(hand_over_and_check(c.writer, c.asked), testing::ExitedWithCode(0), "")
        << "writer " << static_cast<int>(c.writer) << ", asked " << static_cast<int>(c.asked);
  }
}

}  // namespace
}  // namespace kit::tty
