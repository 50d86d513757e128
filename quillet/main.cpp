// QUILLET, the category print program, started by TORVEN's entry 7 and by
// QUILTOR when the cakes are done. A printer failure ends it on the fatal
// error screen.
#include "catalogue/printout.h"
#include "kit/program.h"
#include "quillet/print_menu.h"

int main() {
  kit::Console& console = kit::start_program("QUILLET");
  kit::PrinterPort printer(catalogue::end_program_on_fault());
  quillet::run_print_menu(console, printer);
}
