// A stand-in for a program of the suite that dies of a fault: it turns the
// terminal raw, sets the blink attribute, a scroll region, autowrap off and
// the cursor hidden, writes a line in them, and then dies of SIGSEGV, giving
// nothing back. The launcher's tests put it in TORVEN.EXE's place.
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

int main() {
  termios raw{};
  if (tcgetattr(STDIN_FILENO, &raw) == 0) {
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  constexpr std::string_view modes =
      "\x1b[5m\x1b[2;20r\x1b[?7l\x1b[?25l\x1b[10;1Hblinking to the end";
  if (write(STDOUT_FILENO, modes.data(), modes.size()) < 0) return 2;
  std::signal(SIGSEGV, SIG_DFL);
  std::raise(SIGSEGV);
  return 1;
}
