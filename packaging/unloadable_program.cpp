// A stand-in for a program file that the loader cannot start: it needs a
// shared library that is nowhere to be found (its stub is built under another
// file name), so the loader says so and exits with status 127 before main.
// The launcher's tests put it in TORVEN.EXE's place.
void ovencraft_absent_function();

int main() {
  ovencraft_absent_function();
}
