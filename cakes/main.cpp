// RIDAR, the cake browser, started by TORVEN's entry 5.
#include "cakes/cake_menu.h"
#include "kit/printer/printer_timeout.h"
#include "kit/program/program.h"

int main() {
  kit::refuse_unusable_printer_timeout("RIDAR");
  cakes::show_cake_menu(kit::start_program("RIDAR"));
}
