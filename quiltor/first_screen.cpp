// Draws QUILTOR's first screen, the cake paper notice, at build time.
#include "kit/program/first_screen_capture.h"
#include "quiltor/cake_print.h"

int main(int argc, char** argv) {
  return kit::capture_first_screen(argc, argv, quiltor::run_cake_print_on_the_users_printer);
}
