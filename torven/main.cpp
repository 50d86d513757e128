// TORVEN, the main menu program: the program the user starts.
#include "kit/printer/printer_timeout.h"
#include "kit/program/program.h"
#include "torven/title_screen.h"

int main() {
  kit::refuse_unusable_printer_timeout("TORVEN");
  torven::run_title_screen(kit::start_program("TORVEN"));
}
