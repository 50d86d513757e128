// TORVEN, the main menu program: the program the user starts.
#include "kit/program.h"
#include "torven/title_screen.h"

int main() {
  torven::run_title_screen(kit::start_program("TORVEN"));
}
