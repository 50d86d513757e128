// RIDAR, the cake browser, started by TORVEN's entry 5.
#include "cakes/cake_menu.h"
#include "kit/program.h"

int main() {
  cakes::show_cake_menu(kit::start_program("RIDAR"));
}
