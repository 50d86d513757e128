// Watching the suite as sudo and tini watch what they start. TORVEN.EXE runs
// as the launcher's child in the programs' folder, in the launcher's own
// process group, so that the programs' checks of the foreground hold; the
// launcher waits with every signal it minds blocked, and takes each with
// sigwaitinfo, which tells who sent it:
// - a signal another process sent (kill, a shell's job control) is passed on
//   to the suite; one the kernel sent the whole group (a hang-up, a key) is
//   not, as the suite got it too;
// - when the suite stops, the launcher gives the terminal back and stops too,
//   so that the shell sees the job stopped, and continues the suite once it is
//   continued itself; as process 1 (a container's init) it never stops, and it
//   reaps every orphan;
// - when the suite ends by a signal, or the loader could not start a program
//   (status 126 or 127), the launcher gives back the settings it found at the
//   start and the terminal's own modes, leaves the suite's rows and says so in
//   one line; when it ends otherwise with the terminal's settings not as they
//   were found (a program that ended without giving them back), it gives them
//   and the modes back and leaves the suite's rows, and writes nothing when
//   they are. It ends with the suite's status, 128 + N for signal N.
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "kit/console/display_modes.h"
#include "kit/console/refusal_name.h"
#include "kit/terminal/write_all.h"
#include "shelf/launcher/launcher.h"

namespace launcher {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// Passed on when another process sends them: the signals whose default action
// ends a process (but the faults, which only the process itself causes), and
// the stops.
constexpr int kPassedOn[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGTSTP, SIGTTIN, SIGTTOU,
};

// Below the suite, which uses rows 1 to 24 only: the start of row 24, and a new line.
constexpr std::string_view kBelowTheSuite = "\x1b[24;1H\r\n";

// The user's terminal as the launcher found it, if standard input and output are one.
struct UsersTerminal {
  bool known = false;
  termios settings{};
};

sigset_t watched_signals() {
  sigset_t watched;
  sigemptyset(&watched);
  for (int s : kPassedOn) sigaddset(&watched, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&watched, s);
  sigaddset(&watched, SIGCHLD);
  sigaddset(&watched, SIGCONT);
  return watched;
}

// From the background the terminal is the shell's, and is left alone.
bool in_the_foreground() {
  const pid_t foreground = ::tcgetpgrp(kInput);
  return foreground < 0 || foreground == ::getpgrp();
}

// The settings found at the start and the terminal's own modes back, then `after`.
void give_back(const UsersTerminal& terminal, std::string_view after = "") {
  if (!terminal.known || !in_the_foreground()) return;
  ::tcsetattr(kInput, TCSANOW, &terminal.settings);
  kit::write_all_to(kOutput, std::string(kit::kUserModes) + std::string(after));
}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc) &&
         ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

// Whether the terminal's settings are no longer those the launcher found.
bool left_changed(const UsersTerminal& terminal) {
  termios now{};
  if (!terminal.known || !in_the_foreground() || ::tcgetattr(kInput, &now) != 0) return false;
  return !same_settings(now, terminal.settings);
}

bool sent_by_another_process(const siginfo_t& info) {
  const bool sent = info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
  return sent && info.si_pid != ::getpid();
}

// In the child: the signal mask the launcher was started with, the programs'
// folder, and TORVEN.EXE in the child's place, as the shell would start it,
// told to begin its refusals with the launcher's name.
pid_t start_the_suite(const std::string& program_folder, const sigset_t& mask_at_start) {
  const pid_t suite = ::fork();
  if (suite != 0) return suite;
  ::sigprocmask(SIG_SETMASK, &mask_at_start, nullptr);
  if (::chdir(program_folder.c_str()) != 0) ::_exit(127);
  ::setenv(kit::kStartedByVariable, "ovencraftworks", 1);  // the programs refuse in our name
  char* const arguments[] = {const_cast<char*>("./TORVEN.EXE"), nullptr};
  ::execv(arguments[0], arguments);
  ::_exit(errno == ENOENT ? 127 : 126);
}

[[noreturn]] void end_as_the_suite_ended(int status, const UsersTerminal& terminal) {
  if (WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    give_back(terminal, kBelowTheSuite);
    tell("the suite ended by signal " + std::to_string(signal_number) + " (" +
         ::strsignal(signal_number) + ")");
    std::exit(128 + signal_number);
  }
  const int code = WEXITSTATUS(status);
  if (code == 126 || code == 127) {
    give_back(terminal, kBelowTheSuite);
    tell("the suite could not start a program (status " + std::to_string(code) + ")");
  } else if (left_changed(terminal)) {
    give_back(terminal, kBelowTheSuite);
  }
  std::exit(code);
}

// The suite has stopped: the shell is to see the job stopped, with its
// terminal back, and fg or bg continues the launcher, which continues the suite.
void stop_with_the_suite(pid_t suite, const UsersTerminal& terminal) {
  if (::getpid() == 1) return;
  give_back(terminal);
  ::raise(SIGSTOP);  // returns once continued; the SIGCONT stays pending, and is taken later
  ::kill(suite, SIGCONT);
}

// Every child that has changed: the suite, and as process 1 any orphan.
void follow_the_children(pid_t suite, const UsersTerminal& terminal) {
  int status = 0;
  pid_t changed = 0;
  while ((changed = ::waitpid(-1, &status, WNOHANG | WUNTRACED)) > 0) {
    if (changed != suite) continue;
    if (WIFSTOPPED(status)) {
      stop_with_the_suite(suite, terminal);
    } else {
      end_as_the_suite_ended(status, terminal);
    }
  }
}

}  // namespace

void watch_the_suite(const std::string& program_folder) {
  program_file(program_folder, "TORVEN.EXE");
  UsersTerminal terminal;
  terminal.known = ::tcgetattr(kInput, &terminal.settings) == 0 && ::isatty(kOutput);
  // Ignored, SIGCHLD would let the suite end unseen.
  std::signal(SIGCHLD, SIG_DFL);
  const sigset_t watched = watched_signals();
  sigset_t mask_at_start;
  ::sigprocmask(SIG_BLOCK, &watched, &mask_at_start);
  const pid_t suite = start_the_suite(program_folder, mask_at_start);
  if (suite < 0) {
    tell("cannot start the suite: " + std::string(std::strerror(errno)));
    std::exit(1);
  }
  while (true) {
    siginfo_t info = {};
    const int signal_number = ::sigwaitinfo(&watched, &info);
    if (signal_number == SIGCHLD) {
      follow_the_children(suite, terminal);
    } else if (signal_number > 0 && signal_number != SIGCONT && sent_by_another_process(info)) {
      ::kill(suite, signal_number);
    }
  }
}

}  // namespace launcher
