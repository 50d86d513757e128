// The print menu and its selection loop. The entries are this program's own
// texts, not the main menu's; a fraction between 1 and 7 prints Snacks.
#include "quillet/print_menu.h"

#include "catalogue/catalogue.h"
#include "catalogue/paper_notice.h"
#include "catalogue/printout.h"
#include "kit/console/menu_selection.h"
#include "kit/program/program.h"

namespace quillet {

namespace {

// Shows the print menu again and again, reads a number and acts on it. Entries 5 and 7 leave by
// handing over to another program; the rest look up their texts in a table, ask for confirmation
// and print a category of the catalogue. After a printout or an abort the menu is drawn afresh,
// and the loop has no exit of its own. One printer port, made at the start, serves every round.
constexpr int kLastEntry = 7;
constexpr int kCakeEntry = 5;
constexpr int kReturnEntry = 7;

// Entry n stands at index n - 1. The array is sized by kLastEntry, so a missing text would leave a
// null pointer for draw_print_menu to pass on.
constexpr const char* kMenuTexts[kLastEntry] = {
    "1) Snacks",
    "2) Fudge and Candy",
    "3) Muffins and Biscuts",
    "4) Cookies",
    "5) Cakes and Frosting",
    "6) Pies",
    "7) Return To Main Menu",
};

// A printing entry: its category has the entry's number.
struct PrintEntry {
  // Serves both as the key typed in the menu and as the category number given to the catalogue.
  int number;
  catalogue::PaperNotice notice;
  catalogue::PrintingLine printing_line;
};

constexpr std::string_view kFiveSheets =
    "Be Sure Printer Is Turned On With 5 Sheets Of Paper Ready.";
constexpr std::string_view kTwoSheets =
    "Be Sure Printer Is Turned On With 2 Sheets Of Paper Ready.";

// 5 and 7 have no row because run_print_menu deals with them before it looks here. Snacks must
// stay first, as print_entry falls back on that row.
constexpr PrintEntry kPrintEntries[] = {
    {1, {"About To Print Snacks Recipes", 20, kFiveSheets, 18}, {30, "Printing Snacks"}},
    {2,
     {"About To Print Fudge and Candy Recipes", 20, kTwoSheets, 17},
     {30, "Printing Fudge and Candy"}},
    {3,
     {"About To Print Muffins Recipes", 20,
      "Be Sure Printer Is Turned On With 3 Sheets Of Paper Ready", 17},
     {30, "Printing Muffins"}},
    {4, {"About To Print Cookies Recipes", 20, kFiveSheets, 17}, {30, "Printing Cookies"}},
    {6, {"About To Print Pies Recipes", 22, kTwoSheets, 17}, {30, "PRINTING PIES"}},
};

const PrintEntry& print_entry(int number) {
  for (const PrintEntry& entry : kPrintEntries) {
    if (entry.number == number) return entry;
  }
  return kPrintEntries[0];  // a fraction matches no entry and prints Snacks
}

// The rows are counted: five blank ones, then texts and gaps down to row 19, so the prompt that
// follows lands on row 20.
void draw_print_menu(kit::Console& console) {
  console.clear_screen();
  for (int i = 0; i < 5; ++i) console.put_line("");
  console.put_line_at(5, "Below are the categories of baked goodies that will be printed.");
  console.put_line("");
  console.put_line_at(18, " Make your selection and press ENTER");
  console.put_line("");
  console.put_line("");
  for (const char* text : kMenuTexts) console.put_line_at(10, text);
  console.put_line("");
  console.put_line("");
}

void confirm_and_print(kit::Console& console, kit::PrinterPort& printer, const PrintEntry& entry) {
  // An abort returns before anything is sent to the printer.
  if (catalogue::confirm_print(console, entry.notice) == catalogue::PaperAnswer::abort) return;
  // The category comes from the row's number, not from what was typed, so a fraction prints
  // category 1.
  catalogue::print_run(console, printer, catalogue::the_catalogue().category(entry.number),
                       entry.printing_line);
}

}  // namespace

void run_print_menu(kit::Console& console, kit::PrinterPort& printer) {
  for (;;) {
    draw_print_menu(console);
    const float selection =
        kit::read_selection(console, "Your Selection", kLastEntry, kit::BeforeEachPrompt::nothing);
    const int entry = kit::whole_entry(selection);
    // Neither this branch nor the next has a return: both rely on hand_over not coming back, or
    // control would fall through to printing.
    if (entry == kReturnEntry) {
      kit::show_loading_notice(console);
      kit::hand_over("TORVEN");
    }
    if (entry == kCakeEntry) {
      kit::show_loading_notice(console);
      kit::hand_over("QUILTOR");
    }
    confirm_and_print(console, printer, print_entry(entry));
  }
}

void run_print_menu_on_the_users_printer(kit::Console& console) {
  // The port outlives the whole loop, and its fault handler ends the program, so the loop itself
  // checks for no printer errors.
  kit::PrinterPort printer(catalogue::end_program_on_fault());
  run_print_menu(console, printer);
}

}  // namespace quillet
