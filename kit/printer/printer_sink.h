// Where the paper goes, as the printer port sees it: a sink takes the bytes of
// one print run and says when the printer refused them. A sink is opened by the
// port at the first character of a run, finished at the end of the run, and
// closed by destroying it; a sink destroyed before it was finished drops what
// it can still drop (a spooled job that was never closed is cancelled).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "kit/printer/printer_fault.h"

namespace kit {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;

  // Sends all of the bytes, or as many as the printer takes before it fails
  // (those stay sent), and reports the failure.
  virtual std::optional<PrinterFault> send(std::string_view bytes) = 0;

  // Ends the run: a spooled job is closed, and so printed; a device or file is
  // closed. Nothing is sent to the sink after this.
  virtual std::optional<PrinterFault> finish() = 0;

  // Names the run's job where the paper goes to a spooler, which lists jobs by
  // name; a device or file has no use for it.
  virtual void name_job(std::string_view /*title*/) {}
};

// An opened sink, or why the printer could not be opened.
using PrinterSinkOpening = std::variant<std::unique_ptr<PrinterSink>, PrinterFailure>;

// Opens the sink of a new run; called at the first character of each run.
using PrinterSinkOpener = std::function<PrinterSinkOpening()>;

}  // namespace kit
