/* The floor a program is measured against: the least a program can do to put
 * its screens on the terminal. It sets the terminal raw as a program of the
 * suite does, writes its first argument (a screen as a program sent it) in one
 * write and waits for a key. With a second argument, it writes that after the
 * key (the echo of a typed key) and waits for another. With a third, it then
 * starts itself anew with that as its only argument, as a program hands over:
 *   screen_floor SCREEN [ECHO [NEXT-SCREEN]]
 * It gives the terminal's settings back before it ends. */
#include <string.h>
#include <termios.h>
#include <unistd.h>

static int write_all(const char* bytes) {
  const size_t size = strlen(bytes);
  return write(STDOUT_FILENO, bytes, size) == (ssize_t)size;
}

static int read_key(void) {
  char key;
  return read(STDIN_FILENO, &key, 1) == 1;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) return 2;
  struct termios found, raw;
  if (tcgetattr(STDIN_FILENO, &found) != 0) return 1;
  raw = found;
  raw.c_lflag &= ~(tcflag_t)(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~(tcflag_t)(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_oflag &= ~(tcflag_t)OPOST;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 1;
  int ok = write_all(argv[1]) && read_key();
  if (ok && argc > 2 && argv[2][0] != '\0') ok = write_all(argv[2]) && read_key();
  if (ok && argc > 3) {
    char* next[] = {argv[0], argv[3], NULL};
    execv(argv[0], next);
    ok = 0;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &found);
  return ok ? 0 : 1;
}
