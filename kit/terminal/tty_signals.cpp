// The terminal's signal handlers.
#include "kit/terminal/tty_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>

#include "kit/terminal/saved_settings.h"
#include "kit/terminal/tty.h"

namespace kit::tty {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// The catchable signals whose default action ends the process: the faults,
// which the kernel delivers even when blocked, and the others, with the
// real-time signals added to them when their handlers are installed.
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
};

termios g_user_settings;
termios g_raw_settings;
// The settings a hand-over passed on, until they are checked against this process.
const char* volatile g_handed_over = nullptr;
// This process's identity, read once: none yet, read, or unreadable.
enum class Identity : sig_atomic_t { unknown, known, unreadable };
volatile sig_atomic_t g_identity = static_cast<sig_atomic_t>(Identity::unknown);
ProcessIdentity g_own_identity;
volatile sig_atomic_t g_hold = static_cast<sig_atomic_t>(Hold::none);
volatile sig_atomic_t g_redraw = 0;
volatile sig_atomic_t g_continued = 0;
struct sigaction g_stop_action;
// The mask the program started with, while the signals that can wait are held.
sigset_t g_mask_at_start;
bool g_signals_held = false;

Hold held() {
  return static_cast<Hold>(g_hold);
}

// Async-signal-safe, as everything it calls: plain reads, no allocation.
const ProcessIdentity* own_identity() {
  if (static_cast<Identity>(g_identity) == Identity::unknown) {
    const auto own = own_process();
    if (own) g_own_identity = *own;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_identity = static_cast<sig_atomic_t>(own ? Identity::known : Identity::unreadable);
  }
  return static_cast<Identity>(g_identity) == Identity::known ? &g_own_identity : nullptr;
}

// Takes the settings a hand-over passed on for the user's, if this very process
// wrote them. Async-signal-safe; a handler that comes in the middle of it does
// the same work again and finds the same settings.
void check_handed_over() {
  const char* text = g_handed_over;
  if (!text) return;
  if (const ProcessIdentity* own = own_identity()) {
    if (const auto settings = decode_saved_settings(text, *own)) g_user_settings = *settings;
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_handed_over = nullptr;
}

void write_in_signal(std::string_view bytes) {
  [[maybe_unused]] ssize_t ignored = write(kOutput, bytes.data(), bytes.size());
}

void give_back_in_signal() {
  if (held() == Hold::none) return;
  check_handed_over();
  tcsetattr(kInput, TCSANOW, &g_user_settings);
  write_in_signal(kUserModes);
}

// Only in the foreground: from the background the terminal is the shell's.
void take_back_in_signal() {
  if (held() == Hold::none || tcgetpgrp(kInput) != getpgrp()) return;
  tcsetattr(kInput, TCSANOW, &g_raw_settings);  // TCSANOW: keys typed meanwhile stay
  if (held() == Hold::text_window) {
    write_in_signal(kSuiteModes);
    g_redraw = 1;
  }
}

void on_ending_signal(int signal_number) {
  give_back_in_signal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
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

// Installs `action` for the signal unless the signal was ignored at the start.
// One call per signal, as every start pays for them: an ignored signal gets
// its SIG_IGN back at once, while all signals are blocked (see below).
void catch_unless_ignored(int signal_number, const struct sigaction& action) {
  struct sigaction before {};
  if (sigaction(signal_number, &action, &before) == 0 && before.sa_handler == SIG_IGN) {
    sigaction(signal_number, &before, nullptr);
  }
}

struct sigaction action_for(void (*handler)(int), int flags) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = flags;
  return action;
}

}  // namespace

void hold_signals(const termios& settings_found, const termios& raw_settings,
                  const char* handed_over) {
  g_user_settings = settings_found;
  g_handed_over = handed_over;
  g_raw_settings = raw_settings;
  // Blocked meanwhile, an ignored signal cannot come while it is briefly caught.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &g_mask_at_start);
  const struct sigaction ending = action_for(on_ending_signal, SA_RESETHAND);
  for (int s : kFaultSignals) catch_unless_ignored(s, ending);
  sigset_t held = all;
  for (int s : kFaultSignals) {
    if (!sigismember(&g_mask_at_start, s)) sigdelset(&held, s);
  }
  sigprocmask(SIG_SETMASK, &held, nullptr);
  g_signals_held = true;
}

void catch_held_signals() {
  if (!g_signals_held) return;
  g_signals_held = false;
  check_handed_over();
  own_identity();  // read now, so that a hand-over does not wait for it
  const struct sigaction ending = action_for(on_ending_signal, SA_RESETHAND);
  for (int s : kEndingSignals) catch_unless_ignored(s, ending);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) catch_unless_ignored(s, ending);
  g_stop_action = action_for(on_stop, SA_RESTART);
  catch_unless_ignored(SIGTSTP, g_stop_action);
  const struct sigaction continued = action_for(on_continue, SA_RESTART);
  sigaction(SIGCONT, &continued, nullptr);
  // No SA_RESTART: a wait for a key is interrupted and the redraw follows at once.
  const struct sigaction resize = action_for(on_resize, 0);
  sigaction(SIGWINCH, &resize, nullptr);
  sigprocmask(SIG_SETMASK, &g_mask_at_start, nullptr);
}

void set_hold(Hold hold) {
  g_hold = static_cast<sig_atomic_t>(hold);
}

Hold hold() {
  return held();
}

const termios& user_settings() {
  check_handed_over();
  return g_user_settings;
}

const ProcessIdentity* own_process_identity() {
  return own_identity();
}

bool take_redraw() {
  const bool redraw = g_redraw != 0 && held() == Hold::text_window;
  g_redraw = 0;
  return redraw;
}

}  // namespace kit::tty
