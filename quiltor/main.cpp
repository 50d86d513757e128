// QUILTOR, the cake print program, started by QUILLET's entry 5. It hands back
// to QUILLET; a printer failure ends it on the fatal error screen.
#include "kit/printer/printer_timeout.h"
#include "kit/program/program.h"
#include "quiltor/cake_print.h"

int main() {
  kit::refuse_unusable_printer_timeout("QUILTOR");
  quiltor::run_cake_print_on_the_users_printer(kit::start_program("QUILTOR"));
}
