// Raw mode, the size check, restoring on every way out, and the signals that
// must not leave the terminal broken.
#include "kit/tty.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit::tty {

namespace {

// Switches the terminal to raw mode and gives the user's settings back on the way out. start
// checks the terminal, fills g_user_settings, installs the handlers, sets g_started and only then
// goes raw; restore and the fatal-signal handler do nothing until that flag is set. For a
// hand-over, saved_settings writes the user's settings as hex text, which decode_settings reads
// back in the next program. A resize only sets a flag, which take_resize reads and clears.
constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
constexpr int kLeastColumns = 80;
constexpr int kLeastRows = 24;

termios g_user_settings;
volatile sig_atomic_t g_started = 0;
volatile sig_atomic_t g_resized = 0;

// Async-signal-safe: only tcsetattr and write.
void restore_in_signal() {
  if (!g_started) return;
  tcsetattr(kInput, TCSANOW, &g_user_settings);
  [[maybe_unused]] ssize_t ignored = write(kOutput, kUserModes.data(), kUserModes.size());
}

// The signal is blocked while its handler runs, so raise leaves it pending; the default action
// ends the process on return, and the parent sees it ended by that signal.
void on_fatal_signal(int signal_number) {
  restore_in_signal();
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_resize(int) {
  g_resized = 1;
}

void install_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_fatal_signal;
  action.sa_flags = SA_RESETHAND;
  for (int s : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    sigaction(s, &action, nullptr);
  }
  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = on_resize;  // no SA_RESTART: a wait for a key is interrupted
  sigaction(SIGWINCH, &resize, nullptr);
}

bool decode_settings(const char* text, termios& settings) {
  // Two hex digits for each byte of termios: null or text of another length is turned down before
  // settings is touched.
  if (!text || std::strlen(text) != 2 * sizeof(termios)) return false;
  auto* bytes = reinterpret_cast<unsigned char*>(&settings);
  for (std::size_t i = 0; i < sizeof(termios); ++i) {
    unsigned value = 0;
    // A failure here leaves the earlier bytes already overwritten, so settings counts only when
    // the result is true; start then replaces all of it with the current settings.
    if (std::sscanf(text + 2 * i, "%2x", &value) != 1) return false;
    bytes[i] = static_cast<unsigned char>(value);
  }
  return true;
}

[[noreturn]] void refuse(std::string_view program_name, const std::string& why) {
  // A program started by a hand-over finds the terminal raw: give it back first.
  if (termios saved; decode_settings(std::getenv(kSavedSettingsVariable), saved)) {
    tcsetattr(kInput, TCSANOW, &saved);
  }
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program_name.size()), program_name.data(),
               why.c_str());
  std::exit(1);
}

void check_terminal(std::string_view program_name) {
  const char* term = std::getenv("TERM");
  if (!isatty(kInput) || !isatty(kOutput)) {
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
}

}  // namespace

void start(std::string_view program_name) {
  check_terminal(program_name);
  termios current{};
  if (tcgetattr(kInput, &current) != 0) refuse(program_name, "cannot read the terminal's settings");
  // After a hand-over the terminal is already raw, so current would be the wrong thing to restore;
  // the passed-on settings win when they decode.
  if (!decode_settings(std::getenv(kSavedSettingsVariable), g_user_settings)) {
    g_user_settings = current;
  }
  termios raw = current;
  // Without ISIG, CTRL+C arrives as byte 3 instead of raising SIGINT; without ICRNL below, ENTER
  // arrives as a carriage return.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the renderer sends its own carriage returns
  // With VTIME 0, a blocking read waits without a time limit until one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  install_handlers();
  // Set before the switch, so a fatal signal arriving between the two lines still restores the
  // settings.
  g_started = 1;
  tcsetattr(kInput, TCSANOW, &raw);  // TCSANOW: keys typed ahead stay
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(kOutput, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing sensible is left to do
    // A short write goes on from where it stopped: 1500 of 4000 bytes taken leaves 2500 for the
    // next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void restore() {
  if (!g_started) return;
  tcsetattr(kInput, TCSANOW, &g_user_settings);
  write_all(kUserModes);
}

std::string saved_settings() {
  std::string text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&g_user_settings);
  char hex[3];
  for (std::size_t i = 0; i < sizeof(termios); ++i) {
    // Padded to two digits, so byte 10 gives 0a and the length stays what decode_settings demands.
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}

// Several resizes between two calls count as one.
bool take_resize() {
  const bool resized = g_resized != 0;
  g_resized = 0;
  return resized;
}

int input_fd() {
  return kInput;
}

}  // namespace kit::tty
