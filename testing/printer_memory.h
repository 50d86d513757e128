// A printer in memory, for tests: it keeps every byte the port sends over all
// runs, counts the runs opened, finished and cancelled, and can be told to
// refuse the opening or to fail after taking a given number of bytes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/printer/printer_sink.h"

namespace kit {

struct MemoryPrinterState;

class MemoryPrinter {
 public:
  MemoryPrinter();

  // The opener to give a PrinterPort; its sinks share this printer's paper.
  PrinterSinkOpener opener() const;

  // Everything sent so far, all runs one after another.
  const std::string& paper() const;
  int opened_runs() const;
  int finished_runs() const;
  // Runs whose sink was dropped before it was finished.
  int cancelled_runs() const;
  // The job title each opened run was given, oldest first; empty for none.
  const std::vector<std::string>& job_titles() const;

  // Every later opening fails with the fault.
  void refuse_opening(PrinterFault fault);
  // The printer takes `bytes` more bytes, then fails with the fault.
  void fail_after(std::size_t bytes, PrinterFault fault);

 private:
  std::shared_ptr<MemoryPrinterState> state_;
};

}  // namespace kit
