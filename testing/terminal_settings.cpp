// The cooked terminal settings a session starts with, and how two settings differ.
#include "testing/terminal_settings.h"

#include <cstdio>

namespace e2e {

// Builds a termios from zero, not from the terminal the tests run in, so the result is the same on
// each call, and turns the differences between two such settings into one line of text.
// termios_difference() passes the fields to note() in turn, and note() adds to the shared string
// only when a value changed.
termios cooked_terminal_settings() {
  termios t{};
  t.c_iflag = BRKINT | ICRNL | IXON | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD | HUPCL;
  t.c_lflag = ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
  t.c_cc[VINTR] = 0x03;
  t.c_cc[VQUIT] = 0x1c;
  t.c_cc[VERASE] = 0x7f;
  t.c_cc[VKILL] = 0x15;
  t.c_cc[VEOF] = 0x04;
  t.c_cc[VTIME] = 0;
  t.c_cc[VMIN] = 1;
  t.c_cc[VSTART] = 0x11;
  t.c_cc[VSTOP] = 0x13;
  t.c_cc[VSUSP] = 0x1a;
  t.c_cc[VREPRINT] = 0x12;
  t.c_cc[VDISCARD] = 0x0f;
  t.c_cc[VWERASE] = 0x17;
  t.c_cc[VLNEXT] = 0x16;
  // The speeds come after c_cflag is assigned: on Linux they are kept in bits of that field, and a
  // later assignment would wipe them.
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  return t;
}

namespace {
void note(std::string& out, const char* field, unsigned long before, unsigned long after) {
  if (before == after) return;
  char item[96];
  // A c_cc[3] going from 0x7f to 0x8 gives "c_cc[3] 0x7f -> 0x8", with "; " in front when an
  // earlier field already differed.
  std::snprintf(item, sizeof item, "%s%s 0x%lx -> 0x%lx", out.empty() ? "" : "; ", field, before,
                after);
  out += item;
}
}  // namespace

std::string termios_difference(const termios& before, const termios& after) {
  std::string out;
  note(out, "c_iflag", before.c_iflag, after.c_iflag);
  note(out, "c_oflag", before.c_oflag, after.c_oflag);
  note(out, "c_cflag", before.c_cflag, after.c_cflag);
  note(out, "c_lflag", before.c_lflag, after.c_lflag);
  note(out, "input speed", cfgetispeed(&before), cfgetispeed(&after));
  note(out, "output speed", cfgetospeed(&before), cfgetospeed(&after));
  for (int i = 0; i < NCCS; ++i) {
    char field[16];
    std::snprintf(field, sizeof field, "c_cc[%d]", i);
    note(out, field, before.c_cc[i], after.c_cc[i]);
  }
  return out;
}

}  // namespace e2e
