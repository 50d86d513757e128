// Raw mode, the size check, the settings a hand-over passes on, and giving the
// terminal back.
#include "kit/terminal/tty.h"

#include <sched.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "kit/terminal/saved_settings.h"
#include "kit/terminal/tty_signals.h"

namespace kit::tty {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
constexpr int kLeastColumns = 80;
constexpr int kLeastRows = 24;
constexpr int kSuiteRows = 25;
// Below the suite's rows: what stood there would mix with the shell's lines later.
constexpr std::string_view kEraseBelowTheSuite = "\x1b[26;1H\x1b[J";

bool g_taller_than_the_suite = false;

// What goes out before the first screen below the suite's modes: the rows
// below row 25 erased, on a terminal taller than the suite.
std::string_view below_the_suite() {
  return g_taller_than_the_suite ? kEraseBelowTheSuite : std::string_view();
}

// The user's settings a hand-over passed on, if this very process wrote them.
std::optional<termios> handed_over_settings() {
  const char* text = std::getenv(kSavedSettingsVariable);
  if (!text) return std::nullopt;
  const ProcessIdentity* own = own_process_identity();
  return own ? decode_saved_settings(text, *own) : std::nullopt;
}

[[noreturn]] void refuse(std::string_view program_name, const std::string& why) {
  // A program started by a hand-over finds the terminal raw: give it back first.
  if (const auto saved = handed_over_settings()) {
    tcsetattr(kInput, TCSANOW, &*saved);
    write_all(kUserModes);
  }
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program_name.size()), program_name.data(),
               why.c_str());
  std::exit(1);
}

// The terminal's size, after checking that it can show the suite; `settings`
// gets the input's settings (reading them is what tells a terminal).
winsize check_terminal(std::string_view program_name, termios& settings) {
  const char* term = std::getenv("TERM");
  if (tcgetattr(kInput, &settings) != 0 || !isatty(kOutput)) {
    refuse(program_name,
           "needs a terminal: standard input and output must be a terminal, and "
           "here they are not");
  }
  if (!term || !*term)
    refuse(program_name, "needs a terminal that understands ANSI sequences, and TERM is not set");
  if (std::strcmp(term, "dumb") == 0) {
    refuse(program_name, "needs a terminal that understands ANSI sequences, and TERM is \"dumb\"");
  }
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) != 0) {
    refuse(program_name, "cannot find out the size of the terminal");
  }
  if (size.ws_col < kLeastColumns || size.ws_row < kLeastRows) {
    refuse(program_name, "needs a terminal of at least 80 columns and 24 rows; this one has " +
                             std::to_string(size.ws_col) + " columns and " +
                             std::to_string(size.ws_row) + " rows");
  }
  return size;
}

termios raw_settings(termios settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the renderer sends its own carriage returns
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

}  // namespace

void start(std::string_view program_name) {
  termios current{};
  const winsize size = check_terminal(program_name, current);
  // The text stays where it is when the variable is taken out of the environment.
  const char* handed_over = std::getenv(kSavedSettingsVariable);
  unsetenv(kSavedSettingsVariable);  // it is written afresh before each hand-over
  const termios raw = raw_settings(current);
  hold_signals(current, raw, handed_over);
  set_hold(Hold::text_window);
  g_taller_than_the_suite = size.ws_row > kSuiteRows;
  tcsetattr(kInput, TCSANOW, &raw);  // TCSANOW: keys typed ahead stay
}

std::string modes_for_the_first_screen() {
  return std::string(kSuiteModes) + std::string(below_the_suite());
}

void write_first_screen(std::string_view screen) {
  const std::string_view parts[] = {kSuiteModes, below_the_suite(), screen};
  iovec vectors[3];
  std::size_t total = 0;
  for (int i = 0; i < 3; ++i) {
    vectors[i] = {const_cast<char*>(parts[i].data()), parts[i].size()};
    total += parts[i].size();
  }
  ssize_t sent = writev(kOutput, vectors, 3);
  if (sent == static_cast<ssize_t>(total)) {
    // A pseudo-terminal passes the screen on from a worker queued on this
    // processor, which would otherwise wait for the rest of the start.
    sched_yield();
    return;
  }
  if (sent < 0) sent = 0;  // what is left goes the usual way, which tries again after a signal
  for (std::string_view part : parts) {
    const std::size_t skipped = std::min(part.size(), static_cast<std::size_t>(sent));
    sent -= static_cast<ssize_t>(skipped);
    write_all(part.substr(skipped));
  }
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(kOutput, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing sensible is left to do
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void restore() {
  // Blocked meanwhile, a stop or a continue cannot take the terminal back half-way.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (hold() != Hold::none) {
    set_hold(Hold::none);
    tcsetattr(kInput, TCSANOW, &user_settings());
    write_all(kUserModes);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void leave_text_window() {
  set_hold(Hold::own_cursor);
  write_all(kUserModes);
}

std::string saved_settings() {
  const ProcessIdentity* own = own_process_identity();
  return own ? encode_saved_settings(user_settings(), *own) : std::string();
}

int input_fd() {
  return kInput;
}

}  // namespace kit::tty
