// Putting in the terminal's signal handlers, in a child process of its own: a
// signal ignored at the start stays ignored, the others are caught, and the
// signal mask is left as it was; before an exec, the actions found come back.
#include "kit/terminal/tty_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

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

// Exits with 0 when the handlers were put in as they should be.
// Starts as a program would under nohup, with SIGUSR2 blocked and
// `also_ignored` ignored, and puts in the handlers.
void catch_as_found(int also_ignored) {
  std::signal(SIGHUP, SIG_IGN);
  std::signal(also_ignored, SIG_IGN);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  const termios settings{};
  catch_signals(settings, settings);
}

[[noreturn]] void catch_and_check() {
  catch_as_found(SIGRTMIN + 1);
  sigset_t after;
  sigprocmask(SIG_SETMASK, nullptr, &after);
  const bool as_expected = ignored(SIGHUP) && ignored(SIGRTMIN + 1) && caught(SIGSEGV) &&
                           caught(SIGTERM) && caught(SIGUSR2) && caught(SIGRTMIN) &&
                           caught(SIGTSTP) && caught(SIGCONT) && caught(SIGWINCH) &&
                           sigismember(&after, SIGUSR2) && !sigismember(&after, SIGTERM);
  std::_Exit(as_expected ? 0 : 1);
}

TEST(SignalHandlers, AnIgnoredSignalStaysIgnoredTheOthersAreCaughtAndTheMaskIsKept) {
  EXPECT_EXIT(catch_and_check(), testing::ExitedWithCode(0), "");
}

bool by_default(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler == SIG_DFL;
}

// Exits with 0 when each signal has the action an exec should find.
[[noreturn]] void restore_and_check() {
  catch_as_found(SIGWINCH);       // caught all the same, for the redraw
  std::signal(SIGPIPE, SIG_IGN);  // as the printer does
  restore_signals_found();
  sigset_t after;
  sigprocmask(SIG_SETMASK, nullptr, &after);
  const bool as_expected = ignored(SIGHUP) && ignored(SIGWINCH) && by_default(SIGPIPE) &&
                           caught(SIGTERM) &&  // the exec sets it to its default
                           sigismember(&after, SIGUSR2) && !sigismember(&after, SIGWINCH);
  std::_Exit(as_expected ? 0 : 1);
}

TEST(SignalHandlers, BeforeAnExecTheMaskAndTheIgnoredSignalsAreAsFound) {
  EXPECT_EXIT(restore_and_check(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kit::tty
