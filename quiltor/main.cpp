// QUILTOR, the cake print program, started by QUILLET's entry 5. It hands back
// to QUILLET; a printer failure ends it on the fatal error screen.
#include "catalogue/printout.h"
#include "kit/program.h"
#include "quiltor/cake_print.h"

int main() {
  kit::Console& console = kit::start_program("QUILTOR");
  kit::PrinterPort printer(catalogue::end_program_on_fault());
  quiltor::run_cake_print(console, printer);
}
