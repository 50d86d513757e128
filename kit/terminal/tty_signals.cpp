// The terminal's signal handlers, all put in by catch_signals, and the few
// values they share with the rest of the terminal, kept where a handler may
// read them at any moment.
#include "kit/terminal/tty_signals.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "kit/console/display_modes.h"
#include "kit/terminal/write_all.h"

namespace kit::tty {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// The catchable signals whose default action ends the process, besides the
// real-time signals.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

termios g_user_settings;
termios g_raw_settings;
volatile sig_atomic_t g_hold = static_cast<sig_atomic_t>(Hold::none);
volatile sig_atomic_t g_redraw = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_line_mode_bytes = 0;
volatile sig_atomic_t g_line_mode_made_enter_a_line_feed = 0;
struct sigaction g_stop_action;
sigset_t g_wait_mask;
sigset_t g_mask_at_start;
sigset_t g_ignored_at_start;

Hold held() {
  return static_cast<Hold>(g_hold);
}

void write_in_signal(std::string_view bytes) {
  write_all_to(kOutput, bytes);
}

void give_back_in_signal() {
  if (held() == Hold::none) return;
  tcsetattr(kInput, TCSANOW, &g_user_settings);
  write_in_signal(kUserModes);
}

// Only in the foreground: from the background the terminal is the shell's.
void take_back_in_signal() {
  if (held() == Hold::none || tcgetpgrp(kInput) != getpgrp()) return;
  tcsetattr(kInput, TCSANOW, &g_raw_settings);  // TCSANOW: keys typed meanwhile stay
  count_line_mode_bytes(g_user_settings);
  if (held() == Hold::text_window) {
    write_in_signal(kSuiteModes);
    g_redraw = 1;
  }
}

void on_ending_signal(int signal_number) {
  give_back_in_signal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  // Blocked while this handler runs, the signal ends the process once unblocked;
  // but an init (PID 1 of its namespace) is not ended by its own signal.
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, signal_number);
  sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
  _exit(128 + signal_number);
}

void on_stop(int) {
  const int saved_errno = errno;
  give_back_in_signal();
  g_continued = 0;
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // pending while this handler runs; unblocking it stops the process
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &g_stop_action, nullptr);
  // A stop of an orphaned process group is dropped, and no continue follows.
  if (!g_continued) take_back_in_signal();
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  g_continued = 1;
  if (held() != Hold::none && tcgetpgrp(kInput) != getpgrp()) {
    // Continued in the background: stop again, as reading the terminal would, so
    // that the shell's fg continues the program once more (it sends no SIGCONT to
    // a job that runs) and the terminal is taken back then.
    raise(SIGTTIN);
  } else {
    take_back_in_signal();
  }
  errno = saved_errno;
}

void on_resize(int) {
  g_redraw = 1;
}

struct sigaction action_for(void (*handler)(int), int flags) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = flags;
  return action;
}

// Puts in `action` for the signal; one that was ignored when the program
// started (nohup, or a parent that ignores SIGPIPE) stays ignored unless
// `always`, and is remembered for the hand-over.
void catch_signal(int signal_number, const struct sigaction& action, bool always = false) {
  struct sigaction found {};
  sigaction(signal_number, &action, &found);
  if (found.sa_handler != SIG_IGN) return;
  sigaddset(&g_ignored_at_start, signal_number);
  if (!always) sigaction(signal_number, &found, nullptr);
}

bool ignored_now(int signal_number) {
  struct sigaction now {};
  return sigaction(signal_number, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

}  // namespace

void catch_signals(const termios& user_settings, const termios& raw_settings) {
  g_user_settings = user_settings;
  g_raw_settings = raw_settings;
  sigemptyset(&g_ignored_at_start);
  const struct sigaction ending = action_for(on_ending_signal, SA_RESETHAND);
  for (int s : kEndingSignals) catch_signal(s, ending);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) catch_signal(s, ending);
  g_stop_action = action_for(on_stop, SA_RESTART);
  catch_signal(SIGTSTP, g_stop_action);
  catch_signal(SIGCONT, action_for(on_continue, SA_RESTART), true);
  // A resize comes only inside a wait for a key (wait_mask), which it ends, and
  // the redraw follows at once; one that comes meanwhile waits for the next wait.
  catch_signal(SIGWINCH, action_for(on_resize, 0), true);
  sigset_t resize_only;
  sigemptyset(&resize_only);
  sigaddset(&resize_only, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize_only, &g_mask_at_start);
  g_wait_mask = g_mask_at_start;
  sigdelset(&g_wait_mask, SIGWINCH);
}

const sigset_t& wait_mask() {
  return g_wait_mask;
}

void restore_signals_found() {
  // The exec puts every caught signal back to its default and keeps what is
  // ignored. So what needs doing: an ending signal ignored since the start
  // (the printer ignores SIGPIPE and SIGXFSZ) goes back to its default, and a
  // continue or resize ignored at the start, though caught, is ignored again.
  for (int s : kEndingSignals) {
    if (!sigismember(&g_ignored_at_start, s) && ignored_now(s)) signal(s, SIG_DFL);
  }
  for (int s : {SIGCONT, SIGWINCH}) {
    if (sigismember(&g_ignored_at_start, s)) signal(s, SIG_IGN);
  }
  sigprocmask(SIG_SETMASK, &g_mask_at_start, nullptr);
}

void set_hold(Hold hold) {
  g_hold = static_cast<sig_atomic_t>(hold);
}

Hold hold() {
  return held();
}

const termios& user_settings() {
  return g_user_settings;
}

void count_line_mode_bytes(const termios& line_mode) {
  int waiting = 0;
  if (ioctl(kInput, FIONREAD, &waiting) != 0) waiting = 0;
  g_line_mode_made_enter_a_line_feed = (line_mode.c_iflag & ICRNL) != 0 ? 1 : 0;
  g_line_mode_bytes = waiting;
}

void forget_line_mode_bytes() {
  g_line_mode_bytes = 0;
}

unsigned char as_typed_in_line_mode(unsigned char byte) {
  if (g_line_mode_bytes == 0) return byte;
  // A continue meanwhile counts afresh; its count must not be lost to this one.
  sigset_t continues, before;
  sigemptyset(&continues);
  sigaddset(&continues, SIGCONT);
  sigaddset(&continues, SIGTSTP);
  sigprocmask(SIG_BLOCK, &continues, &before);
  const bool typed_in_line_mode = g_line_mode_bytes > 0;
  if (typed_in_line_mode) g_line_mode_bytes = g_line_mode_bytes - 1;
  const bool enter = typed_in_line_mode && byte == '\n' && g_line_mode_made_enter_a_line_feed;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return enter ? '\r' : byte;
}

bool take_redraw() {
  const bool redraw = g_redraw != 0 && held() == Hold::text_window;
  g_redraw = 0;
  return redraw;
}

}  // namespace kit::tty
