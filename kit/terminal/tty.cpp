// The start on the user's terminal, in the order it reads: who this process
// is, the settings a hand-over passed on, the terminal's check, the signal
// handlers, raw mode. Then writing to the terminal, and giving it back.
#include "kit/terminal/tty.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "kit/console/display_modes.h"
#include "kit/console/refusal_name.h"
#include "kit/terminal/saved_settings.h"
#include "kit/terminal/tty_signals.h"
#include "kit/terminal/write_all.h"

namespace kit::tty {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
constexpr int kLeastColumns = 80;
constexpr int kLeastRows = 24;
constexpr int kSuiteRows = 25;
// Below the suite's rows: what stood there would mix with the shell's lines later.
constexpr std::string_view kEraseBelowTheSuite = "\x1b[26;1H\x1b[J";

// This process, read once at the start.
ProcessIdentity g_own_process;
bool g_taller_than_the_suite = false;

// The user's settings a hand-over passed on, if this very process wrote them.
std::optional<termios> handed_over_settings() {
  const char* text = std::getenv(kSavedSettingsVariable);
  if (!text) return std::nullopt;
  return decode_saved_settings(text, g_own_process);
}

// Why the terminal cannot show the suite, or nothing; `settings` gets the
// input's settings (reading them is what tells a terminal) and `size` its size.
std::optional<std::string> why_unfit(termios& settings, winsize& size) {
  if (tcgetattr(kInput, &settings) != 0 || !isatty(kOutput)) {
    return "needs a terminal: standard input and output must be a terminal, and here they are "
           "not";
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    return "needs a terminal that understands ANSI sequences, and TERM is not set";
  }
  if (std::strcmp(term, "dumb") == 0) {
    return "needs a terminal that understands ANSI sequences, and TERM is \"dumb\"";
  }
  if (ioctl(kOutput, TIOCGWINSZ, &size) != 0) return "cannot find out the size of the terminal";
  if (size.ws_col < kLeastColumns || size.ws_row < kLeastRows) {
    return "needs a terminal of at least 80 columns and 24 rows; this one has " +
           std::to_string(size.ws_col) + " columns and " + std::to_string(size.ws_row) + " rows";
  }
  return std::nullopt;
}

// One line on standard error and exit status 1. A program started by a
// hand-over finds the terminal raw: the user's settings go back first.
[[noreturn]] void refuse(std::string_view program_name, const std::string& why,
                         const std::optional<termios>& handed_over) {
  if (handed_over) {
    tcsetattr(kInput, TCSANOW, &*handed_over);
    write_all(kUserModes);
  }
  std::fprintf(stderr, "%s: %s\n", refusal_name(program_name).c_str(), why.c_str());
  std::exit(1);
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
  g_own_process = own_process();
  const std::optional<termios> handed_over = handed_over_settings();
  unsetenv(kSavedSettingsVariable);  // a hand-over writes it afresh for the next program
  termios found{};
  winsize size{};
  if (const auto why = why_unfit(found, size)) refuse(program_name, *why, handed_over);
  g_taller_than_the_suite = size.ws_row > kSuiteRows;
  const termios raw = raw_settings(found);
  catch_signals(handed_over.value_or(found), raw);
  set_hold(Hold::text_window);
  tcsetattr(kInput, TCSANOW, &raw);  // TCSANOW: keys typed ahead stay
  count_line_mode_bytes(found);
}

unsigned char as_typed(unsigned char byte) {
  return as_typed_in_line_mode(byte);
}

void discard_input() {
  tcflush(kInput, TCIFLUSH);
  forget_line_mode_bytes();
}

std::string opening_modes() {
  std::string modes(kSuiteModes);
  if (g_taller_than_the_suite) modes += kEraseBelowTheSuite;
  return modes;
}

void write_all(std::string_view bytes) {
  // A failure means the terminal is gone; nothing sensible is left to do.
  write_all_to(kOutput, bytes);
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
  return encode_saved_settings(user_settings(), g_own_process);
}

int input_fd() {
  return kInput;
}

}  // namespace kit::tty
