// QUILLET, the category print program, started by TORVEN's entry 7 and by
// QUILTOR when the cakes are done. A printer failure ends it on the fatal
// error screen.
#include "kit/printer/printer_timeout.h"
#include "kit/program/program.h"
#include "quillet/print_menu.h"

int main() {
  kit::refuse_unusable_printer_timeout("QUILLET");
  quillet::run_print_menu_on_the_users_printer(kit::start_program("QUILLET"));
}
