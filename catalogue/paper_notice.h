// The paper notice of the print programs: what is about to be printed, how many
// sheets to load, and the print-or-abort answer. QUILLET shows one for each
// category it prints and QUILTOR one for the cakes; only the texts differ.
#pragma once

#include <string_view>

#include "kit/console/console.h"

namespace catalogue {

struct PaperNotice {
  std::string_view title;  // "About To Print Pies Recipes"
  int title_column = 1;
  std::string_view sheets;  // "Be Sure Printer Is Turned On With 2 Sheets Of Paper Ready."
  int prompt_blanks = 0;    // before "Press <P> to Print or <A> to Abort "
};

enum class PaperAnswer { print, abort };

// Clears the screen, shows the notice and reads the answer. After it the cursor
// stands at column 1 of the row below the answer.
PaperAnswer confirm_print(kit::Console& console, const PaperNotice& notice);

// "A" and "a" abort; every other answer, the empty one too, prints.
PaperAnswer paper_answer(std::string_view answer);

}  // namespace catalogue
