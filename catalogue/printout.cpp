// The printout of a category, and the screen and the end around it. Titles and
// underlines go at column 1 whatever their screen column; the lines that are
// only for the screen (the empty line under many underlines, the cakes' screen
// forms) are left out.
#include "catalogue/printout.h"

#include <string>

#include "kit/program/program.h"

namespace catalogue {

namespace {

void print_heading(kit::PrinterPort& printer, const Category& category) {
  printer.move_to_column(category.heading_column);
  printer.put_line(category.heading);
  printer.move_to_column(category.heading_column);
  printer.put_line(std::string(category.heading.size(), '*'));
  for (int i = 0; i < 3; ++i) printer.put_line("");
}

void print_recipe(kit::PrinterPort& printer, const Recipe& recipe) {
  for_each_paper_line(recipe, [&](int column, std::string_view text) {
    if (column != 1) printer.move_to_column(column);
    printer.put_line(text);
  });
}

}  // namespace

void for_each_paper_line(const Recipe& recipe, const PaperLineTaker& take) {
  take(1, recipe.title);
  take(1, std::string(recipe.underline_length, '*'));
  for (const RecipeLine& line : recipe.lines) {
    if (line.on_paper()) take(line.column, line.text);
  }
}

void print_category(kit::PrinterPort& printer, const Category& category) {
  print_heading(printer, category);
  bool first = true;
  for (const Recipe& recipe : category.recipes) {
    if (!first) printer.put_line("");
    first = false;
    print_recipe(printer, recipe);
  }
}

void print_named_run(kit::PrinterPort& printer, const Category& category) {
  printer.name_runs("Ovencraftworks: " + std::string(category.name));
  print_category(printer, category);
  printer.end_run();
}

void print_named_recipe(kit::PrinterPort& printer, const Recipe& recipe) {
  printer.name_runs("Ovencraftworks: " + std::string(recipe.title));
  print_recipe(printer, recipe);
  printer.end_run();
}

void print_run(kit::Console& console, kit::PrinterPort& printer, const Category& category,
               const PrintingLine& printing_line) {
  console.clear_screen();
  for (int i = 0; i < 4; ++i) console.put_line("");
  console.put_line_at(printing_line.column, printing_line.text);
  console.flush();  // the line stands while the printer takes its time
  print_named_run(printer, category);
}

kit::PrinterFaultHandler end_program_on_fault() {
  return [](kit::PrinterFault fault, kit::CallSite where) {
    kit::fatal_error(kit::fault_message(fault), where);
  };
}

}  // namespace catalogue
