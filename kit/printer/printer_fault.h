// The ways a printer can fail, and the message each one shows on the fatal
// error screen. Every failure of the paper stream, whatever reaches the paper
// (a device, a file, a spooler), is told as one of these; a failure also
// carries, for a command line, a line that says why and where. The screens
// show only the fault's own fixed message.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace kit {

enum class PrinterFault {
  device_unavailable,
  device_timeout,
  out_of_paper,
  device_fault,
  io_error
};

// A printer fault with the line that tells a command line's user why, naming
// the destination tried and the way on ("the CUPS queue "x" does not exist
// (lpstat -p lists the queues)"); empty where the sink knows no more than
// the fault.
struct PrinterFailure {
  PrinterFault fault;
  std::string cause;

  PrinterFailure(PrinterFault fault_met,
                 std::string why = {})  // NOLINT(google-explicit-constructor)
      : fault(fault_met), cause(std::move(why)) {}
};

// A destination's name, a path or a queue, as a cause shows it: every
// character outside printable ASCII shown as '?'.
std::string shown_name(std::string_view name);

// "Device unavailable", "Device timeout", "Out of paper", "Device fault", "Device I/O error".
std::string_view fault_message(PrinterFault fault);

}  // namespace kit
