// Draws QUILLET's first screen, the print menu, at build time.
#include "kit/program/first_screen_capture.h"
#include "quillet/print_menu.h"

int main(int argc, char** argv) {
  return kit::capture_first_screen(argc, argv, quillet::run_print_menu_on_the_users_printer);
}
