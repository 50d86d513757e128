// The paper as a CUPS destination: the user's default one (found as CUPS finds
// it: LPDEST, PRINTER, the user's and the server's default) or a named queue.
// A print run is one job: the destination is checked at the first character,
// and the run's bytes are sent at its end as plain text in UTF-8 (the job
// names its charset) with text options that
// put 66 lines on a sheet, under the title the port names its runs by; a raw
// queue receives the bytes unchanged. A run that is not finished leaves
// nothing in the spooler. libcups is loaded at the first run that needs it;
// without a usable libcups a CUPS destination is unavailable.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/printer/printer_sink.h"

namespace kit {

// Connects to the CUPS server of the environment (CUPS_SERVER and the client
// settings, read now) and checks that the destination exists and may print.
// An empty queue stands for the default destination.
PrinterSinkOpening open_cups_sink(const std::string& queue, std::chrono::milliseconds timeout);

// A destination's default sheet, in hundredths of a millimetre: its size and
// the margins it cannot print in. Where the destination does not say, a
// Letter sheet (the shorter of the usual two) with 6.35 mm all round.
struct PaperSheet {
  int width = 21590;
  int length = 27940;
  int top = 635;
  int bottom = 635;
  int left = 635;
  int right = 635;
};

// The text filter's options for a run on the sheet: 10 characters to the
// inch, the sheet's margins, and as many lines to the inch (a fraction) as put
// 66 lines between its top and bottom margins.
std::vector<std::pair<std::string, std::string>> text_options(const PaperSheet& sheet);

// The fault a destination's comma-separated "printer-state-reasons" tell of
// before a run: no paper (media-empty, media-needed); nothing when it may
// print. A stopped (paused) queue that accepts jobs may: it keeps the job until
// it goes on, as it keeps one from lp.
std::optional<PrinterFault> fault_from_state_reasons(std::string_view reasons);

}  // namespace kit
