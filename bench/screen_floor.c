/* The floor a program's screen is measured against: the least a program can do
 * to put a screen on the terminal. It writes the bytes it is given (its first
 * argument: the screen as a program of the suite sent it) in one write and then
 * waits for a key, as a program of the suite waits at its prompt. */
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const size_t size = strlen(argv[1]);
  if (write(STDOUT_FILENO, argv[1], size) != (ssize_t)size) return 1;
  char key;
  return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
