// The print command's way to paper: one run through the user's printer, its
// lines and sheets counted on their way, and what the user is told on
// standard error: "sent COOKIES (305 lines, 5 sheets) to cups:home" when it
// went, or the cause of the failure, which names the destination tried.
#pragma once

#include <functional>
#include <string_view>

#include "kit/printer/printer.h"

namespace shelf {

struct PaperRun {
  std::string_view title;  // what is printed, as the line names it ("COOKIES")
  bool quiet = false;      // -q: nothing said when it went
};

// Sends what `print_on` prints as one run; returns the exit status.
int print_on_paper(const PaperRun& run, const std::function<void(kit::PrinterPort&)>& print_on);

}  // namespace shelf
