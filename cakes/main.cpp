// RIDAR, the cake browser, started by TORVEN's entry 5.
#include <string_view>

#include "cakes/cake_menu.h"
#include "kit/program/program.h"

namespace cakes {
extern const std::string_view kFirstScreen;  // drawn by first_screen.cpp at build time
}

int main() {
  cakes::show_cake_menu(kit::start_program("RIDAR", cakes::kFirstScreen));
}
