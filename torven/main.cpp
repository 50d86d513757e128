// TORVEN, the main menu program: the program the user starts.
#include <string_view>

#include "kit/printer/printer_timeout.h"
#include "kit/program/program.h"
#include "torven/title_screen.h"

namespace torven {
extern const std::string_view kFirstScreen;  // drawn by first_screen.cpp at build time
}

int main() {
  kit::refuse_unusable_printer_timeout("TORVEN");
  torven::run_title_screen(kit::start_program("TORVEN", torven::kFirstScreen));
}
