// The cake print run. After printing the screen is cleared, so "Loading Menu"
// stands on row 2; after an abort the notice and the answer stay above it.
#include "quiltor/cake_print.h"

#include "catalogue/catalogue.h"
#include "catalogue/paper_notice.h"
#include "catalogue/printout.h"
#include "kit/console/menu_selection.h"
#include "kit/program/program.h"

namespace quiltor {

namespace {

constexpr int kCakeCategory = 5;

constexpr catalogue::PaperNotice kCakeNotice = {
    "About To Print Cake Recipes", 22, "Be Sure Printer Is Turned On With 8 Sheets Of Paper Ready.",
    17};

constexpr catalogue::PrintingLine kPrintingCakes = {20, "Printing Cake Recipes"};

}  // namespace

void run_cake_print(kit::Console& console, kit::PrinterPort& printer) {
  if (catalogue::confirm_print(console, kCakeNotice) == catalogue::PaperAnswer::print) {
    catalogue::print_run(console, printer, catalogue::the_catalogue().category(kCakeCategory),
                         kPrintingCakes);
    console.clear_screen();
  }
  kit::show_loading_notice(console);
  kit::hand_over("QUILLET");
}

void run_cake_print_on_the_users_printer(kit::Console& console) {
  kit::PrinterPort printer(catalogue::end_program_on_fault());
  run_cake_print(console, printer);
}

}  // namespace quiltor
