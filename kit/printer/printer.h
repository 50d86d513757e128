// The printer port: the paper stream of the print programs. It offers the
// console's writing operations on an endless line-printer stream, opens where
// the paper goes at the first character sent (never before), hands every line
// to the printer as soon as it is ended, and turns a printer failure into a
// call of the fault handler. After a fault it sends nothing more.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/console/call_site.h"
#include "kit/printer/printer_fault.h"
#include "kit/printer/printer_sink.h"
#include "kit/printer/printer_stream.h"

namespace kit {

// Called on a printer failure. In the programs it shows the fatal error screen
// and never returns; tests may throw. `where` is the call site of the
// operation that failed.
using PrinterFaultHandler = std::function<void(PrinterFault, CallSite where)>;
// The same for a command line, which tells the user the failure's cause.
using PrinterFailureHandler = std::function<void(const PrinterFailure&, CallSite where)>;

class PrinterPort {
 public:
  // Reads where the paper goes from the environment (OVENCRAFT_PRINTER,
  // OVENCRAFT_PRINTER_TIMEOUT) at the first character sent, not before.
  explicit PrinterPort(PrinterFaultHandler on_fault);
  explicit PrinterPort(PrinterFailureHandler on_failure);
  // Opens the paper with `open_sink` instead, at the first character of each run.
  PrinterPort(PrinterFaultHandler on_fault, PrinterSinkOpener open_sink);
  // A handler of the failure itself: pass it as a PrinterFailureHandler, as a
  // lambda of either kind would also fit the one above.
  PrinterPort(PrinterFailureHandler on_failure, PrinterSinkOpener open_sink);
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  // Closes without sending anything; an unfinished spooled job is cancelled.
  ~PrinterPort();

  void put_text(std::string_view text, CallSite where = CallSite::current());
  void put_line(std::string_view text, CallSite where = CallSite::current());
  void move_to_column(int n, CallSite where = CallSite::current());

  // Ends the print run: a spooled job is closed (and so printed); a device or
  // file is closed. The next character opens anew.
  void end_run(CallSite where = CallSite::current());

  // The job title of this run and the later ones, for a spooler's job list
  // ("Ovencraftworks: Cookies"); until it is given, the spooler is told the
  // program's name.
  void name_runs(std::string title);

 private:
  // Opens the sink if needed and sends the bytes, a line at a time.
  void deliver(const std::string& bytes, CallSite where);
  void fail(const PrinterFailure& failure, CallSite where);

  PrinterFailureHandler on_failure_;
  PrinterSinkOpener open_sink_;
  PrinterStream stream_;
  std::unique_ptr<PrinterSink> sink_;
  std::string job_title_;
  bool failed_ = false;
};

}  // namespace kit
