// Draws RIDAR's first screen, the cake menu, at build time.
#include "cakes/cake_menu.h"
#include "kit/program/first_screen_capture.h"

int main(int argc, char** argv) {
  return kit::capture_first_screen(argc, argv, cakes::show_cake_menu);
}
